#!/usr/bin/env python3
"""Writes the page (index.html) from its template with what its first paint needs inside it.

    make_index.py TEMPLATE POLICY DIR OUT POLICY_OUT

Each <link rel="stylesheet" href="NAME" data-inline> of TEMPLATE becomes a <style> holding DIR/NAME,
each <script src="NAME" data-inline></script> a <script> holding it, so that the page's first
frame (its front screen) waits for no other file. POLICY is the page's Content-Security-Policy
without them: the SHA-256 of every <style> and <script> text of the page (those inlined and any
the template holds) is added to its directive (style-src, script-src), and the policy is put in
place of %PAGE_POLICY% and written to POLICY_OUT too (page-policy.txt, for the server's header).
The same sources give the same bytes.
"""
import base64
import hashlib
import os
import re
import sys

INLINED = re.compile(r'<link rel="stylesheet" href="([^"]+)" data-inline>|<script src="([^"]+)" data-inline></script>')


def withhashes(policy, directive, hashes):
    """The policy with the hashes added to the directive's sources."""
    parts = [p.strip() for p in policy.split(";")]
    for i, part in enumerate(parts):
        if part.split()[:1] == [directive]:
            parts[i] = " ".join([part] + ["'sha256-%s'" % h for h in hashes])
            return "; ".join(parts)
    raise SystemExit("make_index.py: the policy has no %s to add the inlined texts to" % directive)


def main(argv):
    if len(argv) != 6:
        sys.stderr.write(__doc__)
        return 2
    template, policyfile, folder, out, policyout = argv[1:]
    with open(template, encoding="utf-8") as f:
        page = f.read()
    with open(policyfile, encoding="utf-8") as f:
        policy = f.read().strip()

    def inline(match):
        style, script = match.group(1), match.group(2)
        with open(os.path.join(folder, style or script), encoding="utf-8") as f:
            text = f.read()
        if (style and "</style" in text.lower()) or (script and "</script" in text.lower()):
            raise SystemExit("make_index.py: %s cannot be inlined: it holds its own end tag" % (style or script))
        return ("<style>%s</style>" if style else "<script>%s</script>") % text

    page = INLINED.sub(inline, page)
    for tag, directive in (("style", "style-src"), ("script", "script-src")):
        texts = re.findall(r"<%s>(.*?)</%s>" % (tag, tag), page, flags=re.S)
        if re.search(r"<%s\s[^>]*>(?!</%s>)" % (tag, tag), page):
            raise SystemExit("make_index.py: a <%s> with attributes holds text: it would have no hash" % tag)
        hashes = [base64.b64encode(hashlib.sha256(t.encode("utf-8")).digest()).decode("ascii") for t in texts]
        if hashes:
            policy = withhashes(policy, directive, hashes)
    if "%PAGE_POLICY%" not in page:
        raise SystemExit("make_index.py: %s has no %%PAGE_POLICY%% to put the policy in" % template)
    page = page.replace("%PAGE_POLICY%", policy)
    for path, text in ((out, page), (policyout, policy + "\n")):
        with open(path + ".part", "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(path + ".part", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
