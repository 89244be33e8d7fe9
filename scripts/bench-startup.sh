#!/usr/bin/env bash
# Measures how long quintrel takes from its start to its window, on X11 and in a Wayland session
# whose desktop portal answers at once, after 5 s, or never (bench/startup_time.cpp, release
# build), on an Xvfb and a private session bus of its own. Installs nothing: run scripts/test.sh
# once first, or install what scripts/packages.sh lists.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/virtual-display.sh

cmake --preset release >/dev/null
cmake --build --preset release --target quintrel startup_time fake_portal

unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE
start_virtual_display
trap stop_virtual_display EXIT
dbus-run-session -- build/release/bench/startup_time "$(pwd)/build/release/bin/quintrel" \
  "$(pwd)/build/release/bench/fake_portal"
