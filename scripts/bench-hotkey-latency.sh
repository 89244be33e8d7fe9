#!/usr/bin/env bash
# Measures how long a hotkey takes to give its first click on X11 (an Xvfb of its own) and in a
# Wayland session (the headless KWin of scripts/wayland-session.sh), in one run of
# bench/hotkey_latency.cpp (release build). Installs nothing: run scripts/test.sh once first, or
# install what scripts/packages.sh lists.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/virtual-display.sh
source scripts/wayland-session.sh

cmake --preset release >/dev/null
cmake --build --preset release --target quintrel hotkey_latency click_probe wayland_probe

unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE
start_virtual_display
x11_display=$DISPLAY
unset DISPLAY
cleanup() { stop_wayland_session; stop_virtual_display; }
trap cleanup EXIT
start_wayland_session
QUINTREL_BENCH_X11_DISPLAY=$x11_display build/release/bench/hotkey_latency \
  "$(pwd)/build/release/bin/quintrel" "$(pwd)/build/release/tests/e2e/click_probe" \
  "$(pwd)/build/release/tests/wayland/wayland_probe"
