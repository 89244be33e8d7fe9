#!/usr/bin/env bash
# Runs the Wayland tests (label wayland, dev build) inside the test rig of
# scripts/wayland-session.sh: a headless KWin with the desktop portals, private to this run; then
# those of label scaled_outputs in a second rig of two outputs at different scales; then those of
# label gnome in the GNOME rig of scripts/gnome-session.sh (headless mutter, GNOME's portal
# backend, no shortcuts portal); then those of label sway in the sway rig of
# scripts/sway-session.sh (a wlroots desktop without a remote-desktop portal, where clicks go
# through the compositor's virtual pointer).
# Where the rig cannot start, or the build has no Wayland test tools, that is a failure: a green
# run always holds the Wayland tests. Only QUINTREL_SKIP_WAYLAND=1 skips them, and says so. Any
# failed test ends it with a non-zero exit. Builds the Wayland test targets of the dev build when
# they are not built yet.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wayland-session.sh
source scripts/gnome-session.sh
source scripts/sway-session.sh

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
ninja -C build/dev -t query wayland_scaled_outputs_e2e_tests >/dev/null 2>&1 &&
  targets+=(wayland_scaled_outputs_e2e_tests)
ninja -C build/dev -t query wayland_outputs_tests >/dev/null 2>&1 &&
  targets+=(wayland_outputs_tests)
ninja -C build/dev -t query wayland_portals_e2e_tests >/dev/null 2>&1 &&
  targets+=(wayland_portals_e2e_tests)
if ! ninja -C build/dev -t query gnome_e2e_tests >/dev/null 2>&1; then
  echo "== Wayland tests FAILED: the dev build has no GNOME tests (they need GIO," \
    "libglib2.0-dev of scripts/packages.sh; QUINTREL_SKIP_WAYLAND=1 skips them)" >&2
  exit 1
fi
targets+=(gnome_e2e_tests)
# The sway rig's tests are left out only with the KWin rig's tools (the probe) or the virtual
# pointer itself (no Wayland client library), which fails above or below.
if ! ninja -C build/dev -t query sway_tests >/dev/null 2>&1; then
  echo "== Wayland tests FAILED: the dev build has no sway rig tests" \
    "(they need WAYLAND_PACKAGES of scripts/packages.sh; QUINTREL_SKIP_WAYLAND=1 skips them)" >&2
  exit 1
fi
targets+=(sway_tests)
cmake --build --preset dev --target "${targets[@]}" >/dev/null

failed() {
  echo "== Wayland tests FAILED: the Wayland test rig cannot start here (see above;" \
    "QUINTREL_SKIP_WAYLAND=1 skips them)" >&2
  exit 1
}

start_wayland_session || failed
trap stop_wayland_session EXIT
echo "== Wayland tests in the rig: WAYLAND_DISPLAY=$WAYLAND_DISPLAY, Xwayland DISPLAY=$DISPLAY"
status=0
# A test that fails runs once more, and counts as failed only when it fails again: the rig's
# desktop places and maps windows on its own time, and on a loaded machine a window has now and
# then not been where a test clicked (a native Wayland window cannot be found from outside). The
# second run shows in the log.
rig_ctest() { ctest --preset dev --repeat until-pass:2 "$@"; }
rig_ctest -L wayland || status=$?
stop_wayland_session

# A second desktop of two outputs side by side: a 1024 x 768 panel at 200 % (512 x 384 in the
# layout) and a 1024 x 768 monitor at 100 % right of it, set through KWin's output management.
start_wayland_session 1024x768 2 || failed
layout=$(kscreen-doctor output.Virtual-0.scale.2 output.Virtual-1.position.512,0 >/dev/null 2>&1 &&
  kscreen-doctor -o 2>&1 | sed 's/\x1b\[[0-9;]*m//g') || true
if ! grep -q 'Virtual-0 .*Geometry: 0,0 512x384 Scale: 2' <<<"$layout" ||
  ! grep -q 'Virtual-1 .*Geometry: 512,0 1024x768 Scale: 1' <<<"$layout"; then
  echo "$layout" >&2
  echo "KWin did not take the two outputs' scales and positions" >&2
  failed
fi
echo "== Wayland tests on two outputs at 200 % and 100 %"
QUINTREL_SCALED_OUTPUTS_RIG=1 rig_ctest -L scaled_outputs || status=$?
stop_wayland_session

# GNOME 43 as Debian 12 has it: no GlobalShortcuts portal, the hotkeys become GNOME's custom
# shortcuts when the user lets them.
if ! start_gnome_session; then
  echo "== Wayland tests FAILED: the GNOME test rig cannot start here (see above;" \
    "QUINTREL_SKIP_WAYLAND=1 skips them)" >&2
  exit 1
fi
trap stop_gnome_session EXIT
echo "== GNOME tests in the rig: WAYLAND_DISPLAY=$WAYLAND_DISPLAY (mutter, no Xwayland)"
rig_ctest -L gnome || status=$?
stop_gnome_session

# sway: two outputs at 200 % and 100 %, no portal; the virtual pointer clicks, bindsym binds keys.
if ! start_sway_session; then
  echo "== Wayland tests FAILED: the sway rig cannot start here (see above;" \
    "QUINTREL_SKIP_WAYLAND=1 skips them)" >&2
  exit 1
fi
trap stop_sway_session EXIT
echo "== Wayland tests in the sway rig: WAYLAND_DISPLAY=$WAYLAND_DISPLAY, Xwayland DISPLAY=$DISPLAY"
rig_ctest -L sway || status=$?
exit "$status"
