#!/usr/bin/env bash
# Measures how long `quintrel --play TEXT` takes to give its first click, beside a press of the
# same hotkey, on X11 (an Xvfb of its own), in one run of bench/play_latency.cpp (release build).
# Installs nothing: run scripts/test.sh once first, or install what scripts/packages.sh lists.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/virtual-display.sh

cmake --preset release >/dev/null
cmake --build --preset release --target quintrel play_latency click_probe

unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE
start_virtual_display
trap stop_virtual_display EXIT
build/release/bench/play_latency "$(pwd)/build/release/bin/quintrel" \
  "$(pwd)/build/release/tests/e2e/click_probe"
