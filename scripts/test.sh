#!/usr/bin/env bash
# Builds and runs every test: the unit, window and end-to-end tests in a debug build and in an
# AddressSanitizer + UBSan build (the end-to-end tests on a virtual X display of their own), the
# Wayland tests in headless Wayland desktops of their own, KWin's and sway's
# (scripts/test-wayland.sh; a rig that cannot start fails the run, QUINTREL_SKIP_WAYLAND=1 skips
# them), the fuzz targets for a bounded time each, a release build that checks that the benchmarks
# still compile, its Debian package installed on this machine with an end-to-end test of the
# installed program (scripts/test-package.sh); then the Windows builds, with their tests under
# Wine (scripts/test-windows.sh). Installs what it needs first. Any failure ends it with a non-zero
# exit.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/virtual-display.sh
bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" \
  "${PROGRAM_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${WAYLAND_PACKAGES[@]}" \
  "${PACKAGING_PACKAGES[@]}"

fuzz_seconds=${QUINTREL_FUZZ_SECONDS:-20}

# The end-to-end tests always get a display of their own, so they never touch the user's desktop,
# and run there as in an X11 session, even when this runs in a Wayland one.
saved_display=${DISPLAY:-}
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE
start_virtual_display
trap stop_virtual_display EXIT
echo "== end-to-end tests use the virtual display $DISPLAY"

# Qt keeps some memory until the process ends; those are not our leaks.
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"

for preset in dev asan; do
  echo "== unit, window and end-to-end tests: $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)" -LE "wayland|scaled_outputs|sway|gnome"
done

echo "== Wayland tests in a headless Wayland desktop"
bash scripts/test-wayland.sh

echo "== fuzz targets, ${fuzz_seconds} s each"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bash scripts/run-fuzzers.sh "$fuzz_seconds"

echo "== release build with benchmarks (compiled, not run: see bench/)"
cmake --preset release >/dev/null
cmake --build --preset release

echo "== the Debian package, installed, and the installed program end to end"
bash scripts/test-package.sh

echo "== Windows build and tests under Wine"
bash scripts/test-windows.sh

[ -n "$saved_display" ] && export DISPLAY="$saved_display"
echo "All tests passed."
