# shellcheck shell=bash
# Sourced: a headless GNOME desktop of the tests' own, the pieces GNOME 43 (Debian 12) offers a
# program: mutter on a virtual monitor, native Wayland only (no Xwayland), with its
# remote-desktop and screen-cast services, a private D-Bus session bus with dconf behind GSettings,
# PipeWire with its session manager, and the XDG desktop portal with GNOME's backend (RemoteDesktop
# and ScreenCast; like GNOME before 48 it has no GlobalShortcuts). gnome-shell is not part of it (headless it wants
# the system bus), nor is gnome-settings-daemon's media-keys, which grabs the custom shortcuts'
# keys through gnome-shell: tests read the shortcuts back from the settings and run their
# commands as it would.
#
#   start_gnome_session    # one 1024x768 monitor, Meta-0
#   stop_gnome_session
#
# start_gnome_session returns 0 once the portal answers with RemoteDesktop and ScreenCast. It
# exports WAYLAND_DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_SESSION_TYPE=wayland,
# XDG_CURRENT_DESKTOP=GNOME, private XDG_RUNTIME_DIR, XDG_CONFIG_HOME (where dconf keeps the
# session's settings), XDG_DATA_HOME and XDG_CACHE_HOME, and QUINTREL_GNOME_RIG, the session's
# folder (the GNOME tests run only where it is set); DISPLAY is unset. mutter centres new windows
# there (org.gnome.mutter center-new-windows), so tests know where a window lies. When a piece is
# missing or does not come up, it says why on its standard error, ends what it started and
# returns 1. stop_gnome_session ends it all and gives the caller its variables back.
#
# Everything lives in one folder (0700) under /tmp; each process logs to logs/<name>.log there.

_GNOME_SESSION_VARIABLES=(WAYLAND_DISPLAY DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE
  XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
  QUINTREL_GNOME_RIG)
_GNOME_PORTAL=/usr/libexec/xdg-desktop-portal
_GNOME_PORTAL_GNOME=/usr/libexec/xdg-desktop-portal-gnome
_GNOME_PORTALS=/usr/share/xdg-desktop-portal/portals

start_gnome_session() {
  if [ -n "${_GNOME_SESSION_FOLDER:-}" ]; then
    echo "GNOME session: one runs already in $_GNOME_SESSION_FOLDER" >&2
    return 1
  fi
  local needed
  for needed in mutter pipewire wireplumber pw-cli dbus-daemon gdbus gsettings \
    dbus-update-activation-environment \
    "$_GNOME_PORTAL" "$_GNOME_PORTAL_GNOME" "$_GNOME_PORTALS/gnome.portal"; do
    if ! command -v "$needed" >/dev/null && [ ! -e "$needed" ]; then
      echo "GNOME session: $needed is not installed (GNOME_PACKAGES in scripts/packages.sh)" >&2
      return 1
    fi
  done

  _GNOME_SAVED=()
  local name
  for name in "${_GNOME_SESSION_VARIABLES[@]}"; do
    [ -n "${!name+set}" ] && _GNOME_SAVED+=("$name=${!name}")
  done
  _GNOME_PIDS=()
  _GNOME_SESSION_FOLDER=$(mktemp -d /tmp/quintrel-gnome.XXXXXX) || return 1
  local folder=$_GNOME_SESSION_FOLDER
  mkdir -m 700 "$folder/runtime" "$folder/config" "$folder/data" "$folder/cache" "$folder/logs" \
    "$folder/portals"
  export XDG_RUNTIME_DIR=$folder/runtime XDG_CONFIG_HOME=$folder/config
  export XDG_DATA_HOME=$folder/data XDG_CACHE_HOME=$folder/cache
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME QUINTREL_GNOME_RIG=$folder
  unset WAYLAND_DISPLAY DISPLAY

  export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
  _gnome_start dbus dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS"
  _gnome_wait dbus "the session bus" gdbus call --session --dest org.freedesktop.DBus \
    --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.GetId || return 1
  # Through dconf, which the bus starts: mutter reads it as it starts.
  if ! gsettings set org.gnome.mutter center-new-windows true ||
    [ "$(gsettings get org.gnome.mutter center-new-windows)" != true ]; then
    _gnome_fail "GSettings did not keep org.gnome.mutter center-new-windows (no dconf?)"
    return 1
  fi

  _gnome_start pipewire pipewire
  _gnome_wait pipewire "PipeWire" test -S "$XDG_RUNTIME_DIR/pipewire-0" || return 1
  # PipeWire's session manager links a program's stream to the screen cast it asks for.
  _gnome_start wireplumber wireplumber
  _gnome_wait wireplumber "WirePlumber" _gnome_has_session_manager || return 1
  _gnome_start mutter mutter --headless --wayland --no-x11 --wayland-display wayland-quintrel \
    --virtual-monitor 1024x768
  _gnome_wait mutter "mutter with its remote desktop" _gnome_has_name org.gnome.Mutter.RemoteDesktop ||
    return 1
  _gnome_wait mutter "mutter's Wayland socket" test -S "$XDG_RUNTIME_DIR/wayland-quintrel" ||
    return 1
  export WAYLAND_DISPLAY=wayland-quintrel
  if ! dbus-update-activation-environment WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP; then
    _gnome_fail "the session bus did not take the environment"
    return 1
  fi

  # GNOME's backend (and GTK's, which GNOME's names for the rest) alone, as on a GNOME desktop:
  # with another desktop's backend installed beside it, the portal would offer that one's
  # GlobalShortcuts.
  cp "$_GNOME_PORTALS/gnome.portal" "$folder/portals/"
  [ -e "$_GNOME_PORTALS/gtk.portal" ] && cp "$_GNOME_PORTALS/gtk.portal" "$folder/portals/"
  export XDG_DESKTOP_PORTAL_DIR=$folder/portals
  # Its dialogs are GTK windows on mutter's display.
  _gnome_start portal-gnome "$_GNOME_PORTAL_GNOME"
  _gnome_wait portal-gnome "GNOME's portal backend" \
    _gnome_has_name org.freedesktop.impl.portal.desktop.gnome || return 1
  _gnome_start portal "$_GNOME_PORTAL" --replace
  unset XDG_DESKTOP_PORTAL_DIR
  _gnome_wait portal "the desktop portal with RemoteDesktop and ScreenCast" _gnome_portal_ready ||
    return 1
}

stop_gnome_session() {
  [ -n "${_GNOME_SESSION_FOLDER:-}" ] || return 0
  local index
  for ((index = ${#_GNOME_PIDS[@]} - 1; index >= 0; index--)); do
    _gnome_end "${_GNOME_PIDS[index]}"
  done
  local documents=$_GNOME_SESSION_FOLDER/runtime/doc
  if mountpoint -q "$documents" 2>/dev/null; then
    fusermount3 -u -z "$documents" 2>/dev/null || fusermount -u -z "$documents" 2>/dev/null || true
  fi
  rm -rf "$_GNOME_SESSION_FOLDER"
  _GNOME_SESSION_FOLDER=
  _GNOME_PIDS=()
  local name entry
  for name in "${_GNOME_SESSION_VARIABLES[@]}"; do unset "$name"; done
  for entry in "${_GNOME_SAVED[@]}"; do export "${entry%%=*}=${entry#*=}"; done
}

# _gnome_start NAME COMMAND...: runs COMMAND in a session of its own, logging to NAME.log.
_gnome_start() {
  local name=$1
  shift
  setsid "$@" >"$_GNOME_SESSION_FOLDER/logs/$name.log" 2>&1 &
  _GNOME_PIDS+=("$!")
  _GNOME_LAST_PID=$!
}

# _gnome_wait NAME WHAT CHECK...: waits up to 20 s for CHECK while the process last started runs;
# on failure says why and ends the session.
_gnome_wait() {
  local name=$1 what=$2
  shift 2
  for _ in $(seq 1 200); do
    "$@" >/dev/null 2>&1 && return 0
    _gnome_runs "$_GNOME_LAST_PID" || break
    sleep 0.1
  done
  _gnome_fail "$what did not come up; the end of $name.log:" \
    "$(tail -n 15 "$_GNOME_SESSION_FOLDER/logs/$name.log" 2>/dev/null)"
  return 1
}

_gnome_fail() {
  printf 'GNOME session: %s\n' "$@" >&2
  stop_gnome_session
}

# WirePlumber has come up once it shows as a client of PipeWire.
_gnome_has_session_manager() {
  pw-cli ls Client 2>/dev/null | grep -q 'application.name = "WirePlumber"'
}

_gnome_has_name() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$1" | grep -q true
}

_gnome_portal_ready() {
  _gnome_has_name org.freedesktop.portal.Desktop || return 1
  local description
  description=$(gdbus introspect --session --dest org.freedesktop.portal.Desktop \
    --object-path /org/freedesktop/portal/desktop) || return 1
  grep -q 'interface org.freedesktop.portal.RemoteDesktop ' <<<"$description" &&
    grep -q 'interface org.freedesktop.portal.ScreenCast ' <<<"$description"
}

_gnome_runs() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

_gnome_end() {
  local pid=$1
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do
    _gnome_runs "$pid" || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
