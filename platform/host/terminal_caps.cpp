#include "terminal_caps.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

// Last: term.h defines a macro for every capability's long name.
#include <term.h>

namespace {

bool present(const char* cap) { return cap != nullptr && cap != reinterpret_cast<const char*>(-1); }

std::string text(const char* name) { return withoutpadding(tigetstr(name)); }

// A parameter string filled in; a, b are 0-based where the capability counts from 1 (%i).
std::string filled(const std::string& pattern, int a, int b = 0) {
    if (pattern.empty()) return "";
    const char* out = tiparm(pattern.c_str(), a, b);
    return out ? withoutpadding(out) : std::string();
}

}  // namespace

void FilledStrings::take(std::string pattern) {
    pattern_ = std::move(pattern);
    filled_.reset();
    known_.reset();
}

const std::string& FilledStrings::at(int r, int c) const {
    static const std::string none;
    if (pattern_.empty() || r < 0 || r >= rows_ || c < first_ || c >= cols_) return none;
    if (!filled_) {
        filled_ = std::make_unique<std::unique_ptr<std::string[]>[]>(size_t(rows_));
        known_ = std::make_unique<std::unique_ptr<bool[]>[]>(size_t(rows_));
    }
    if (!filled_[r]) {
        filled_[r] = std::make_unique<std::string[]>(size_t(cols_));
        known_[r] = std::make_unique<bool[]>(size_t(cols_));  // all false
    }
    if (!known_[r][c]) {
        filled_[r][c] = rows_ > 1 ? filled(pattern_, r, c) : filled(pattern_, c);
        known_[r][c] = true;
    }
    return filled_[r][c];
}

std::string withoutpadding(const char* cap) {
    std::string out;
    if (!present(cap)) return out;
    for (const char* p = cap; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

void loadcaps(TerminalCaps& caps) {
    caps.bce = tigetflag("bce") > 0;
    caps.am = tigetflag("am") > 0;
    caps.xenl = tigetflag("xenl") > 0;
    caps.colours = tigetnum("colors");
    if (caps.colours < 0) caps.colours = 0;
    caps.rgb = tigetflag("RGB") > 0;

    struct Plain {
        std::string& to;
        const char* name;
    } plain[] = {
        {caps.cr, "cr"},       {caps.cud1, "cud1"},   {caps.cuu1, "cuu1"},   {caps.cuf1, "cuf1"},
        {caps.cub1, "cub1"},   {caps.ind, "ind"},     {caps.ri, "ri"},       {caps.el, "el"},
        {caps.clear, "clear"}, {caps.smcup, "smcup"}, {caps.rmcup, "rmcup"}, {caps.civis, "civis"},
        {caps.cnorm, "cnorm"}, {caps.sgr0, "sgr0"},   {caps.ich1, "ich1"},   {caps.smir, "smir"},
        {caps.rmir, "rmir"},   {caps.bold, "bold"},   {caps.blink, "blink"}, {caps.rev, "rev"},
    };
    for (Plain& p : plain) p.to = text(p.name);
    // ich1 alone, or insert mode, gives the trick for the last cell; smir without rmir does not.
    // An entry with neither but the counted insert (ich, as ansi's) gives it with a count of one.
    if (caps.rmir.empty()) caps.smir.clear();

    if (caps.ich1.empty() && caps.smir.empty()) caps.ich1 = filled(text("ich"), 1);
    struct Counted {
        FilledStrings& to;
        const char* name;
    } counted[] = {
        {caps.cup, "cup"}, {caps.hpa, "hpa"}, {caps.vpa, "vpa"},   {caps.cuf, "cuf"},
        {caps.cub, "cub"}, {caps.cud, "cud"}, {caps.cuu, "cuu"},   {caps.indn, "indn"},
        {caps.rin, "rin"}, {caps.ech, "ech"},
    };
    for (Counted& p : counted) p.to.take(text(p.name));
    caps.csrtemplate = text("csr");

    std::string setaf = text("setaf"), setab = text("setab");
    for (int c = 0; c < 16; ++c) caps.setaf[c] = c < caps.colours ? filled(setaf, c) : "";
    for (int c = 0; c < 8; ++c) caps.setab[c] = c < caps.colours ? filled(setab, c) : "";

    // ECMA-48's SGR: the colours are the usual numbers (or there are none), and so are the
    // attributes the terminal has.
    // (With RGB, numbers from 8 up are 24-bit values, not the bright set.)
    bool colours = caps.colours >= 8 && caps.setaf[1] == "\x1b[31m" &&
                   caps.setab[1] == "\x1b[41m" &&
                   (caps.colours < 16 || caps.rgb || caps.setaf[9] == "\x1b[91m");
    bool attributes = (caps.bold.empty() || caps.bold == "\x1b[1m") &&
                      (caps.blink.empty() || caps.blink == "\x1b[5m") &&
                      (caps.rev.empty() || caps.rev == "\x1b[7m");
    caps.ecmasgr = attributes && (caps.colours < 8 ? caps.setaf[1].empty() : colours);
    // Terminals with ECMA-48 colours are of the generation that also turns attributes off one by
    // one; for the others a reset is the safe way.
    caps.offcodes = caps.ecmasgr && caps.colours >= 8;
}

namespace {

// Makes the entry of name ($TERM when null) current, letting go of the one before.
bool setup(const char* name, int fd) {
    TERMINAL* before = cur_term;
    int error = 0;
    bool ok = setupterm(name, fd, &error) == 0;
    if (ok && before && before != cur_term) del_curterm(before);
    return ok;
}

}  // namespace

bool loadterminal(int fd) { return setup(nullptr, fd); }

bool loadterminfo(const char* name) {
    int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    bool ok = setup(name, fd);
    if (fd >= 0) close(fd);
    return ok;
}

std::string csr(const TerminalCaps& caps, int top, int bottom) {
    return filled(caps.csrtemplate, top, bottom);
}
