#!/usr/bin/env bash
# Runs the Wayland tests (label wayland, dev build) inside the test rig of
# scripts/wayland-session.sh: a headless KWin with the desktop portals, private to this run.
# Where the rig cannot start, or the build has no Wayland test tools, that is a failure: a green
# run always holds the Wayland tests. Only QUINTREL_SKIP_WAYLAND=1 skips them, and says so. Any
# failed test ends it with a non-zero exit. Builds the Wayland test targets of the dev build when
# they are not built yet.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wayland-session.sh

skip_banner() {
  echo "=================================================================="
  echo "== Wayland tests SKIPPED: $1"
  echo "== The Wayland sessions of the program are NOT tested by this run."
  echo "=================================================================="
}
if [ "${QUINTREL_SKIP_WAYLAND:-0}" = 1 ]; then
  skip_banner "QUINTREL_SKIP_WAYLAND=1"
  exit 0
fi

if [ ! -f build/dev/CMakeCache.txt ]; then
  cmake --preset dev >/dev/null
fi
# CMake leaves the Wayland test tools out where their packages are missing.
if ! ninja -C build/dev -t query wayland_rig_tests >/dev/null 2>&1; then
  echo "== Wayland tests FAILED: the dev build has no Wayland test tools" \
    "(they need WAYLAND_PACKAGES of scripts/packages.sh; QUINTREL_SKIP_WAYLAND=1 skips them)" >&2
  exit 1
fi
targets=(wayland_rig_tests)
ninja -C build/dev -t query wayland_outputs_tests >/dev/null 2>&1 &&
  targets+=(wayland_outputs_tests)
ninja -C build/dev -t query wayland_portals_e2e_tests >/dev/null 2>&1 &&
  targets+=(wayland_portals_e2e_tests)
cmake --build --preset dev --target "${targets[@]}" >/dev/null

if ! start_wayland_session; then
  echo "== Wayland tests FAILED: the Wayland test rig cannot start here (see above;" \
    "QUINTREL_SKIP_WAYLAND=1 skips them)" >&2
  exit 1
fi
trap stop_wayland_session EXIT
echo "== Wayland tests in the rig: WAYLAND_DISPLAY=$WAYLAND_DISPLAY, Xwayland DISPLAY=$DISPLAY"
ctest --preset dev -L wayland
