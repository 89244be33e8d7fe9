#!/usr/bin/env bash
# Checks a built quintrel .deb the way Debian and software centres look at it: lintian reports no
# error and no warning; the AppStream metadata validates, alone and against the installed tree
# (its launchable desktop entry is there); the desktop entry validates; the manual page formats
# without a warning; and the changelog, the metadata's newest release and the manual page name
# the package's version. Usage: check-package.sh PACKAGE.deb. Any failure ends it non-zero.
set -euo pipefail
package=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "check-package: $*" >&2; failed=1; }

echo "-- lintian"
# lintian unpacks what it checks, which it advises against doing as root; as root it runs as
# nobody on a copy that user can read.
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  cp "$package" "$work/package.deb"
  chmod 644 "$work/package.deb"
  runuser -u nobody -- lintian --fail-on error,warning "$work/package.deb" || fail "lintian"
else
  lintian --fail-on error,warning "$package" || fail "lintian"
fi

root=$work/root
dpkg-deb -x "$package" "$root"
metainfo=$root/usr/share/metainfo/io.github.quintrel.metainfo.xml
entry=$root/usr/share/applications/io.github.quintrel.desktop
page=$root/usr/share/man/man1/quintrel.1.gz

echo "-- appstreamcli validate"
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metadata"
appstreamcli validate-tree --no-net "$root" || fail "the AppStream metadata in the package's tree"

echo "-- desktop-file-validate"
# It prints its warnings and still succeeds: any word from it counts.
if ! report=$(desktop-file-validate "$entry" 2>&1) || [ -n "$report" ]; then
  echo "$report"
  fail "the desktop entry"
fi

echo "-- groff"
# The page is UTF-8 (its Chinese texts): -k has preconv read it so, as man does.
if ! report=$(zcat "$page" | groff -k -man -Tutf8 -ww -z 2>&1) || [ -n "$report" ]; then
  echo "$report"
  fail "the manual page"
fi

echo "-- versions"
version=$(dpkg-deb --field "$package" Version)
changelog=$(zcat "$root/usr/share/doc/quintrel/changelog.gz" |
  dpkg-parsechangelog -l - -S Version) || true
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1) || true
manual=$(zcat "$page" | sed -n 's/^\.TH .*"quintrel \([^"]*\)".*/\1/p') || true
for named in "changelog:$changelog" "metainfo:$release" "manual page:$manual"; do
  [ "${named#*:}" = "$version" ] ||
    fail "the ${named%%:*} names version '${named#*:}', the package is $version"
done

[ "$failed" -eq 0 ] && echo "-- the package passes lintian and the validators"
exit "$failed"
