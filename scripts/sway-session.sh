# shellcheck shell=bash
# Sourced: a headless wlroots desktop of the tests' own, the pieces a sway session offers a
# program: sway 1.7 on two virtual outputs (with Xwayland) and a private D-Bus session bus on which
# no portal runs, as on a wlroots desktop without a remote-desktop portal. Clicks can be made there
# only through the compositor's virtual pointer, and keys bound only with sway's own bindsym.
#
#   start_sway_session
#   stop_sway_session
#
# The outputs lie side by side: HEADLESS-1, 2048 x 1536 at 200 % (1024 x 768 in the layout, at
# 0,0), and HEADLESS-2, 1024 x 768 at 100 % right of it (at 1024,0). start_sway_session returns 0
# once sway and its Xwayland answer. It exports for the caller WAYLAND_DISPLAY, DISPLAY (sway's
# Xwayland), SWAYSOCK (for swaymsg), DBUS_SESSION_BUS_ADDRESS, XDG_SESSION_TYPE=wayland,
# XDG_CURRENT_DESKTOP=sway, XDG_RUNTIME_DIR, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME
# (private folders, so nothing of the user's desktop is read or changed), and QUINTREL_SWAY_RIG,
# the session's folder (the sway tests run only where it is set). sway's configuration includes
# $QUINTREL_SWAY_RIG/bindings.conf (empty at the start): a test writes its bindsym lines there, as a
# user writes them into a sway configuration, and has sway take them with `swaymsg reload`. When a
# piece is missing or does not come up, it says why on its standard error, ends what it started
# and returns 1. stop_sway_session ends every process of the session, removes its folder and gives
# the caller its own variables back; it does nothing when no session runs.
#
# sway refuses to run as root. As root (CI) it runs in a user namespace of its own, as user 1000
# there and root outside: the same files and sockets, without the right to become root again,
# which is all sway asks. Xwayland, and what sway starts (a bindsym's exec), run there too.
#
# Everything lives in one folder (0700, its subfolders too) under /tmp; each process logs to
# logs/<name>.log there.

_SWAY_SESSION_VARIABLES=(WAYLAND_DISPLAY DISPLAY SWAYSOCK DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE
  XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
  QUINTREL_SWAY_RIG)

start_sway_session() {
  if [ -n "${_SWAY_SESSION_FOLDER:-}" ]; then
    echo "sway session: one runs already in $_SWAY_SESSION_FOLDER" >&2
    return 1
  fi
  local needed
  for needed in sway swaymsg Xwayland xkbcomp dbus-daemon unshare; do
    if ! command -v "$needed" >/dev/null; then
      echo "sway session: $needed is not installed (WAYLAND_PACKAGES in scripts/packages.sh)" >&2
      return 1
    fi
  done

  _SWAY_SAVED=()
  local name
  for name in "${_SWAY_SESSION_VARIABLES[@]}"; do
    [ -n "${!name+set}" ] && _SWAY_SAVED+=("$name=${!name}")
  done
  _SWAY_PIDS=()
  _SWAY_SESSION_FOLDER=$(mktemp -d /tmp/quintrel-sway.XXXXXX) || return 1
  local folder=$_SWAY_SESSION_FOLDER
  mkdir -m 700 "$folder/runtime" "$folder/config" "$folder/data" "$folder/cache" "$folder/logs"
  export XDG_RUNTIME_DIR=$folder/runtime XDG_CONFIG_HOME=$folder/config
  export XDG_DATA_HOME=$folder/data XDG_CACHE_HOME=$folder/cache
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway QUINTREL_SWAY_RIG=$folder
  unset WAYLAND_DISPLAY DISPLAY SWAYSOCK

  # A bus that starts no service: the desktop's portals are not there, and none is started behind
  # the rig's back.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
  cat >"$folder/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>$DBUS_SESSION_BUS_ADDRESS</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  _sway_start dbus dbus-daemon --config-file="$folder/bus.conf" --nofork --nopidfile
  _sway_wait dbus "the session bus" test -S "$XDG_RUNTIME_DIR/bus" || return 1

  # sway tells its display names to what it starts: this one hands them over.
  cat >"$folder/sway.conf" <<EOF
xwayland force
output HEADLESS-1 resolution 2048x1536 scale 2 position 0 0
output HEADLESS-2 resolution 1024x768 scale 1 position 1024 0
default_border none
default_floating_border none
include $folder/bindings.conf
exec sh -c 'echo "\$WAYLAND_DISPLAY \$DISPLAY" >"$folder/displays.new" && mv "$folder/displays.new" "$folder/displays"'
EOF
  : >"$folder/bindings.conf"
  local as_user=()
  [ "$(id -u)" -eq 0 ] && as_user=(unshare --user --map-user=1000 --map-group=1000)
  _sway_start sway env WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman "${as_user[@]}" sway --config "$folder/sway.conf"
  _sway_wait sway "sway" test -s "$folder/displays" || return 1
  local displays
  read -r -a displays <"$folder/displays"
  export WAYLAND_DISPLAY=${displays[0]} DISPLAY=${displays[1]:-}
  SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
  export SWAYSOCK
  _sway_wait sway "sway's IPC" swaymsg -t get_version || return 1
  if [ -z "$DISPLAY" ]; then
    _sway_fail "sway started no Xwayland; the end of sway.log:" \
      "$(tail -n 15 "$folder/logs/sway.log" 2>/dev/null)"
    return 1
  fi
  _sway_wait sway "sway's Xwayland" _sway_xwayland_answers || return 1
}

stop_sway_session() {
  [ -n "${_SWAY_SESSION_FOLDER:-}" ] || return 0
  local index
  for ((index = ${#_SWAY_PIDS[@]} - 1; index >= 0; index--)); do
    _sway_end "${_SWAY_PIDS[index]}"
  done
  rm -rf "$_SWAY_SESSION_FOLDER"
  _SWAY_SESSION_FOLDER=
  _SWAY_PIDS=()
  local name entry
  for name in "${_SWAY_SESSION_VARIABLES[@]}"; do unset "$name"; done
  for entry in "${_SWAY_SAVED[@]}"; do export "${entry%%=*}=${entry#*=}"; done
}

# _sway_start NAME COMMAND...: runs COMMAND in a session of its own (Ctrl+C in the terminal must
# not end the desktop under a program that is still closing on it), logging to NAME.log.
_sway_start() {
  local name=$1
  shift
  setsid "$@" >"$_SWAY_SESSION_FOLDER/logs/$name.log" 2>&1 &
  _SWAY_PIDS+=("$!")
  _SWAY_LAST_PID=$!
}

# _sway_wait NAME WHAT CHECK...: waits up to 20 s for CHECK to succeed while the process last
# started (logging to NAME.log) still runs; on failure says why and ends the session.
_sway_wait() {
  local name=$1 what=$2
  shift 2
  for _ in $(seq 1 200); do
    "$@" >/dev/null 2>&1 && return 0
    _sway_runs "$_SWAY_LAST_PID" || break
    sleep 0.1
  done
  _sway_fail "$what did not come up; the end of $name.log:" \
    "$(tail -n 15 "$_SWAY_SESSION_FOLDER/logs/$name.log" 2>/dev/null)"
  return 1
}

_sway_fail() {
  printf 'sway session: %s\n' "$@" >&2
  stop_sway_session
}

# Whether an X11 client can talk to the Xwayland server (the X11 socket is there before it is).
_sway_xwayland_answers() {
  xkbcomp -xkb "$DISPLAY" - >/dev/null 2>&1
}

# Whether the process runs (a child that ended stays a zombie until it is waited for).
_sway_runs() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# Ends a process of the session: TERM, up to 5 s to close, then KILL. sway's exec'd programs and
# Xwayland end with it.
_sway_end() {
  local pid=$1
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do
    _sway_runs "$pid" || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
