// The X11 realisations of the session's hotkeys and pointer, over one connection of the program's
// own to $DISPLAY (Xwayland's in a Wayland session). Without a display, hotkeys are refused and
// the pointer stays where it is.
#pragma once

#include <memory>

#include "platform/pointer.h"
#include "platform/system_hotkeys.h"
#include "ui/qt/session/desktop_hooks.h"
#include "ui/qt/session/session_events.h"

namespace quintrel::qt {

struct X11Ports {
  bool connected = false;                  // whether there is an X display
  std::unique_ptr<SystemHotkeys> hotkeys;  // key grabs; pressed ones go to events.hotkeyPressed
  std::unique_ptr<Pointer> pointer;        // shares the hotkeys' connection
};

// events must outlive the ports.
X11Ports openX11Ports(SessionEvents& events);

// The desktop-wide hooks of the X display.
std::unique_ptr<DesktopHooks> makeX11DesktopHooks(HookChains& chains);

}  // namespace quintrel::qt
