#!/usr/bin/env bash
# One version: the newest entry of packaging/changelog is the project's version, for the
# project's package, and the changelog parses without a complaint from dpkg. With
# --debian-revision (packaging/debian/changelog), the version is the project's with a Debian
# revision after it: VERSION-N.
#   version_test.sh CHANGELOG VERSION PACKAGE [--debian-revision]
set -u
changelog=$1 version=$2 package=$3 revision=${4:-}
command -v dpkg-parsechangelog >/dev/null || { echo "dpkg-parsechangelog is not installed: skipping"; exit 77; }
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
fields=$(dpkg-parsechangelog -l "$changelog" 2>/dev/null) || fail "dpkg-parsechangelog failed"
complaints=$(dpkg-parsechangelog -l "$changelog" 2>&1 >/dev/null)
[ -z "$complaints" ] || fail "dpkg-parsechangelog: $complaints"
got() { sed -n "s/^$1: //p" <<<"$fields"; }
if [ "$revision" = --debian-revision ]; then
  [[ $(got Version) =~ ^${version//./\\.}-[0-9]+$ ]] ||
    fail "the changelog's newest entry is $(got Version), not the project's $version with a Debian revision"
else
  [ "$(got Version)" = "$version" ] || fail "the changelog's newest entry is $(got Version), the project is $version"
fi
[ "$(got Source)" = "$package" ] || fail "the changelog is for $(got Source), not $package"
[ $failed = 0 ] && echo "changelog: $version"
exit $failed
