#!/usr/bin/env bash
# Runs a Windows test program under Wine as on a monitor of another DPI (144: 150 %, 192: 200 %).
# Wine has one DPI for all monitors, read from the prefix's registry (HKCU\Control Panel\Desktop,
# LogPixels) when a process starts: the value is set for the run and put back after it, also when
# the run fails or is stopped. The run has a virtual display of its own, large enough for the main
# window at 200 %, and the prefix's Wine server is restarted before and after it, so that the
# run's processes see that display and everything after the run sees the prefix as it was. Nothing
# else may run in the prefix meanwhile (CTest runs these tests RUN_SERIAL).
#
#   scripts/wine-dpi-run.sh <dpi> <wine loader> <program.exe> [arguments...]
#
# WINEPREFIX names the prefix (the test presets set it). The program is told the DPI to expect in
# QUINTREL_TEST_DPI.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 <dpi> <wine loader> <program.exe> [arguments...]" >&2
  exit 2
fi
dpi=$1
loader=$2
shift 2
scripts="$(cd "$(dirname "$0")" && pwd)"
source "$scripts/virtual-display.sh"
source "$scripts/wine-env.sh"
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix of the tests}"
export WINEDEBUG=${WINEDEBUG:--all}

desktop='HKCU\Control Panel\Desktop'
restore() {
  if [ -n "${previous:-}" ]; then
    "$loader" reg add "$desktop" /v LogPixels /t REG_DWORD /d "$((previous))" /f >/dev/null 2>&1 ||
      true
  else
    "$loader" reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true
  fi
  wine_server -k 2>/dev/null || true
  wine_server -w 2>/dev/null || true
  stop_virtual_display
}

# The server of an earlier run is bound to its display.
wine_server -k 2>/dev/null || true
wine_server -w 2>/dev/null || true
unset DISPLAY
start_virtual_display 2560x1600
trap restore EXIT
trap 'exit 143' TERM INT
# The prefix's own value, if it has one ("0xc0"), to be put back.
previous=$("$loader" reg query "$desktop" /v LogPixels 2>/dev/null |
  awk '$1 == "LogPixels" { print $3 }' | tr -d '\r' || true)
set_dpi() { "$loader" reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null; }
if ! set_dpi && ! { sleep 1 && set_dpi; }; then
  echo "wine-dpi-run: could not set LogPixels to $dpi in $WINEPREFIX" >&2
  exit 1
fi

# Well within CTest's time limit, so that the value is always put back. Right after its server
# has started, Wine now and then ends a program before it runs (no output, a failed status): such
# a run is said and made once more. A run of the program that printed anything counts as it is.
output=$(mktemp)
run_program() {
  status=0
  QUINTREL_TEST_DPI=$dpi timeout 240 "$loader" "$@" >"$output" 2>&1 || status=$?
  cat "$output"
}
run_program "$@"
if [ "$status" != 0 ] && [ ! -s "$output" ]; then
  echo "wine-dpi-run: Wine ended the program with status $status before it ran; once more" >&2
  sleep 1
  run_program "$@"
fi
rm -f "$output"
exit "$status"
