# shellcheck shell=bash
# Sourced: a headless Wayland desktop of the tests' own, the pieces a Plasma session offers a
# program: KWin on a virtual output (with Xwayland and KDE's global-shortcut daemon), a private
# D-Bus session bus, PipeWire with its session manager, and the XDG desktop portal with KDE's
# backend (GlobalShortcuts, RemoteDesktop, ScreenCast).
#
#   start_wayland_session [WIDTHxHEIGHT [OUTPUTS]]   # each output's size (1024x768 when not
#                                                    # given) and how many (1), side by side
#   stop_wayland_session
#
# start_wayland_session returns 0 once the portal answers on the session bus with GlobalShortcuts
# and RemoteDesktop. It exports for the caller WAYLAND_DISPLAY, DISPLAY (the session's Xwayland),
# DBUS_SESSION_BUS_ADDRESS, XDG_SESSION_TYPE=wayland, XDG_CURRENT_DESKTOP=KDE, XDG_RUNTIME_DIR,
# XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME (private folders, so nothing of the user's
# desktop is read or changed), and QUINTREL_WAYLAND_RIG, the session's folder (the Wayland tests
# run only where it is set). When a piece is missing or does not come up, it says why on its
# standard error, ends what it started and returns 1. stop_wayland_session ends every process of
# the session, removes its folder and gives the caller its own variables back; it does nothing
# when no session runs.
#
# Everything lives in one folder (0700, its subfolders too) under /tmp; each process logs to
# logs/<name>.log there.

_WAYLAND_SESSION_VARIABLES=(WAYLAND_DISPLAY DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE
  XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
  QUINTREL_WAYLAND_RIG)
_WAYLAND_PORTAL=/usr/libexec/xdg-desktop-portal
_WAYLAND_PORTAL_KDE=/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde

start_wayland_session() {
  local size=${1:-1024x768} outputs=${2:-1}
  if [ -n "${_WAYLAND_SESSION_FOLDER:-}" ]; then
    echo "Wayland session: one runs already in $_WAYLAND_SESSION_FOLDER" >&2
    return 1
  fi
  local needed
  for needed in kwin_wayland Xwayland pipewire wireplumber pw-cli dbus-daemon gdbus \
    dbus-update-activation-environment "$_WAYLAND_PORTAL" "$_WAYLAND_PORTAL_KDE"; do
    if ! command -v "$needed" >/dev/null; then
      echo "Wayland session: $needed is not installed (WAYLAND_PACKAGES in scripts/packages.sh)" >&2
      return 1
    fi
  done

  _WAYLAND_SAVED=()
  local name
  for name in "${_WAYLAND_SESSION_VARIABLES[@]}"; do
    [ -n "${!name+set}" ] && _WAYLAND_SAVED+=("$name=${!name}")
  done
  _WAYLAND_PIDS=()
  _WAYLAND_SESSION_FOLDER=$(mktemp -d /tmp/quintrel-wayland.XXXXXX) || return 1
  local folder=$_WAYLAND_SESSION_FOLDER
  mkdir -m 700 "$folder/runtime" "$folder/config" "$folder/data" "$folder/cache" "$folder/logs"
  export XDG_RUNTIME_DIR=$folder/runtime XDG_CONFIG_HOME=$folder/config
  export XDG_DATA_HOME=$folder/data XDG_CACHE_HOME=$folder/cache
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE QUINTREL_WAYLAND_RIG=$folder
  unset WAYLAND_DISPLAY DISPLAY

  export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
  _wayland_start dbus dbus-daemon --session --nofork --nopidfile \
    --address="$DBUS_SESSION_BUS_ADDRESS"
  _wayland_wait dbus "the session bus" gdbus call --session --dest org.freedesktop.DBus \
    --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.GetId || return 1

  # The installed kwin_wayland carries the file capability cap_sys_resource (for real-time
  # scheduling); a container that does not grant it refuses to start it ("Operation not
  # permitted"). A plain copy has no capability and needs none on a virtual output.
  cp /usr/bin/kwin_wayland "$folder/kwin_wayland"
  # KWin starts the programs named after its options once Xwayland is up, with the session's
  # DISPLAY: this one hands it over.
  # shellcheck disable=SC2016 # expanded by the script, in KWin's session
  printf '#!/bin/sh\necho "$DISPLAY" >"%s/xwayland-display"\n' "$folder" >"$folder/tell-display"
  chmod 700 "$folder/tell-display"
  _wayland_start kwin env -u QT_QPA_PLATFORM KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
    "$folder/kwin_wayland" --virtual --width "${size%x*}" --height "${size#*x}" --output-count "$outputs" \
    --socket wayland-quintrel --xwayland "$folder/tell-display"
  _wayland_wait kwin "KWin with Xwayland" test -s "$folder/xwayland-display" || return 1
  _wayland_wait kwin "KWin's global-shortcut daemon" _wayland_has_name org.kde.kglobalaccel ||
    return 1
  export WAYLAND_DISPLAY=wayland-quintrel
  DISPLAY=$(cat "$folder/xwayland-display")
  export DISPLAY
  # Services the bus starts on demand (the permission store, ...) belong to this session too.
  if ! dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XDG_SESSION_TYPE \
    XDG_CURRENT_DESKTOP; then
    _wayland_fail "the session bus did not take the environment"
    return 1
  fi

  _wayland_start pipewire pipewire
  _wayland_wait pipewire "PipeWire" test -S "$XDG_RUNTIME_DIR/pipewire-0" || return 1
  # PipeWire's session manager links a program's stream to the screen cast it asks for.
  _wayland_start wireplumber wireplumber
  _wayland_wait wireplumber "WirePlumber" _wayland_has_session_manager || return 1
  # Started by the bus on demand, without the session's variables, KDE's portal backend aborts.
  _wayland_start portal-kde env QT_QPA_PLATFORM=wayland "$_WAYLAND_PORTAL_KDE"
  _wayland_wait portal-kde "KDE's portal backend" \
    _wayland_has_name org.freedesktop.impl.portal.desktop.kde || return 1
  _wayland_start portal "$_WAYLAND_PORTAL" --replace
  _wayland_wait portal "the desktop portal with GlobalShortcuts and RemoteDesktop" \
    _wayland_portal_ready || return 1
}

stop_wayland_session() {
  [ -n "${_WAYLAND_SESSION_FOLDER:-}" ] || return 0
  local index
  for ((index = ${#_WAYLAND_PIDS[@]} - 1; index >= 0; index--)); do
    _wayland_end "${_WAYLAND_PIDS[index]}"
  done
  # The document portal, which the bus starts with the portal, mounts a file system in the
  # runtime folder; it goes with the bus, but may not be gone yet.
  local documents=$_WAYLAND_SESSION_FOLDER/runtime/doc
  if mountpoint -q "$documents" 2>/dev/null; then
    fusermount3 -u -z "$documents" 2>/dev/null || fusermount -u -z "$documents" 2>/dev/null || true
  fi
  rm -rf "$_WAYLAND_SESSION_FOLDER"
  _WAYLAND_SESSION_FOLDER=
  _WAYLAND_PIDS=()
  local name entry
  for name in "${_WAYLAND_SESSION_VARIABLES[@]}"; do unset "$name"; done
  for entry in "${_WAYLAND_SAVED[@]}"; do export "${entry%%=*}=${entry#*=}"; done
}

# _wayland_start NAME COMMAND...: runs COMMAND in a session of its own (Ctrl+C in the terminal
# must not end the desktop under a program that is still closing on it), logging to NAME.log.
_wayland_start() {
  local name=$1
  shift
  setsid "$@" >"$_WAYLAND_SESSION_FOLDER/logs/$name.log" 2>&1 &
  _WAYLAND_PIDS+=("$!")
  _WAYLAND_LAST_PID=$!
}

# _wayland_wait NAME WHAT CHECK...: waits up to 20 s for CHECK to succeed while the process last
# started (logging to NAME.log) still runs; on failure says why and ends the session.
_wayland_wait() {
  local name=$1 what=$2
  shift 2
  for _ in $(seq 1 200); do
    "$@" >/dev/null 2>&1 && return 0
    _wayland_runs "$_WAYLAND_LAST_PID" || break
    sleep 0.1
  done
  _wayland_fail "$what did not come up; the end of $name.log:" \
    "$(tail -n 15 "$_WAYLAND_SESSION_FOLDER/logs/$name.log" 2>/dev/null)"
  return 1
}

_wayland_fail() {
  printf 'Wayland session: %s\n' "$@" >&2
  stop_wayland_session
}

# WirePlumber has come up once it shows as a client of PipeWire.
_wayland_has_session_manager() {
  pw-cli ls Client 2>/dev/null | grep -q 'application.name = "WirePlumber"'
}

_wayland_has_name() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$1" | grep -q true
}

# The frontend lists an interface only once a backend serves it. Asked before its own name is
# taken, the bus would start a second frontend.
_wayland_portal_ready() {
  _wayland_has_name org.freedesktop.portal.Desktop || return 1
  local description
  description=$(gdbus introspect --session --dest org.freedesktop.portal.Desktop \
    --object-path /org/freedesktop/portal/desktop) || return 1
  grep -q 'interface org.freedesktop.portal.GlobalShortcuts ' <<<"$description" &&
    grep -q 'interface org.freedesktop.portal.RemoteDesktop ' <<<"$description"
}

# Whether the process runs (a child that ended stays a zombie until it is waited for).
_wayland_runs() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# Ends a process of the session: TERM, up to 5 s to close, then KILL.
_wayland_end() {
  local pid=$1
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do
    _wayland_runs "$pid" || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
