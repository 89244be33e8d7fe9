#!/usr/bin/env bash
# Builds the Debian package from the release build (cpack -G DEB), checks it with lintian and the
# AppStream, desktop entry and manual page validators (scripts/check-package.sh), installs it on
# this machine with apt-get (as root or through sudo; the package stays installed), and runs one
# end-to-end test on the installed /usr/bin/quintrel: it starts, shows its window, reads a
# hotkey.txt and writes it back when closed. Needs an X display (scripts/test.sh gives it its
# virtual one) and the release build (scripts/test.sh builds it first). Any failure ends it with a
# non-zero exit.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/install-deps.sh "${PACKAGING_PACKAGES[@]}"

cmake --preset release >/dev/null
cmake --build --preset release
rm -f build/release/quintrel_*.deb
(cd build/release && cpack -G DEB >/dev/null)
package=$(ls build/release/quintrel_*.deb)
echo "-- $package"
dpkg-deb --field "$package" Package Version Architecture Depends Recommends
dpkg-deb --contents "$package" | awk '{ print "   " $6 }' | grep -v '/$'
bash scripts/check-package.sh "$package"

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
# --reinstall: a package of the same version may be installed already, from an earlier build.
if ! DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --reinstall \
  "$(pwd)/$package" >build/release/package-install.log 2>&1; then
  cat build/release/package-install.log
  echo "apt-get could not install $package" >&2
  exit 1
fi

echo "-- the installed /usr/bin/quintrel end to end"
log=build/release/installed-program-test.log
status=0
QUINTREL_PROGRAM=/usr/bin/quintrel build/release/tests/e2e/quintrel_e2e_tests \
  --gtest_filter=ProgramTest.LoadsTheListAndWritesItBackWhenClosed >"$log" 2>&1 || status=$?
# A test that skipped (no display) has proved nothing about the package.
if [ "$status" -ne 0 ] || ! grep -q '^\[       OK \]' "$log"; then
  cat "$log"
  echo "The installed program failed its end-to-end test" >&2
  exit 1
fi
grep '^\[       OK \]' "$log"
