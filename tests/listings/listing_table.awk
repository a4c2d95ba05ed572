# One column of an article's table of instructions and their byte counts, against the program as
# nasm lists it: awk -v words=WORDS -f listing_table.awk LISTING ARTICLE. The column is headed by
# WORDS in a ::pre block; each of its lines names instructions (a label first, " / " between
# them) and their bytes. Prints the column's total, or FAIL and what differs.
function norm(s) {
    sub(/;.*/, "", s)
    sub(/^[ \t]*[A-Za-z_.][A-Za-z0-9_.]*:/, "", s)
    gsub(/[ \t]+/, " ", s); sub(/^ /, "", s); sub(/ $/, "", s)
    return tolower(s)
}
FNR == NR {
    # nasm's listing: line number, address, code bytes, then the source from column 41.
    if (substr($0, 8, 8) ~ /^[0-9A-F]+$/ && substr($0, 17, 1) ~ /[0-9A-F]/) {
        hex = substr($0, 17, 18); sub(/[ -].*/, "", hex)
        n++; code[n] = norm(substr($0, 41)); bytes[n] = length(hex) / 2
    }
    next
}
$0 == "::pre" {inb = 1; col = 0; next}
$0 == "::end" {inb = 0; col = 0; next}
inb && !col && (at = index($0, words)) {
    col = at; rest = substr($0, at + length(words))
    # The column ends where the next one starts, after a run of two spaces or more.
    width = match(rest, /   *[^ ]/) ? length(words) + RSTART + RLENGTH - 2 : 1000
    k = 1; next
}
inb && col {
    cell = substr($0, col, width)
    if (cell ~ /^ *$/) next
    if (!match(cell, /[0-9]+ *$/)) { failed = 1; print "FAIL no count in \"" cell "\""; exit }
    stated = substr(cell, RSTART) + 0
    text = substr(cell, 1, RSTART - 1)
    m = split(text, part, " / ")
    got = 0
    for (i = 1; i <= m; i++) {
        want = norm(part[i])
        if (k > n || code[k] != want) { failed = 1; print "FAIL \"" want "\" where the program has \"" code[k] "\""; exit }
        got += bytes[k]; k++
    }
    if (got != stated) { failed = 1; print "FAIL \"" norm(text) "\" is " got " bytes, the table says " stated; exit }
    total += stated
}
END {
    if (failed) exit
    if (k <= n) print "FAIL the table stops before \"" code[k] "\""
    else print total
}
