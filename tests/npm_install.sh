#!/usr/bin/env bash
# Installs a test tool's npm packages into DIR: its package.json's, or the PACKAGEs named. The
# packages npm has in its cache are taken from there without asking the registry, so a machine
# without the network installs what it has fetched before; what it lacks is asked for once, with
# no retries. Only if that fails is the registry asked whether it can be reached: when it can,
# the install is tried again as usual (a passing fault of the network).
#   npm_install.sh DIR [PACKAGE...]
# Exits 0 when installed, 77 when the registry cannot be reached (saying so), 1 otherwise.
set -u
dir=$1; shift
cd "$dir" || exit 1
npm install --no-audit --no-fund --silent --prefer-offline --fetch-retries=0 "$@" 2>/dev/null && exit 0
if ! npm ping --fetch-retries=0 --fetch-timeout=20000 >/dev/null 2>&1; then
  echo "npm cannot reach its registry (no network?) and its cache lacks ${*:-the packages of $dir/package.json}: skipping"
  exit 77
fi
npm install --no-audit --no-fund --silent "$@" || { echo "npm install ${*:-in $dir} failed" >&2; exit 1; }
