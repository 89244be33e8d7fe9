// The hotkeys and the pointer of a Wayland session: through the desktop's portals (GlobalShortcuts,
// RemoteDesktop) where it offers them. Without the shortcuts portal X11 (Xwayland) grabs the
// hotkeys, or GNOME's custom shortcuts where the user lets the program add them
// (session_shortcuts.h). Without the remote-desktop portal the compositor's virtual pointer
// clicks where it has one (wlroots desktops: sway, Hyprland, ...); where it has none either, no
// click can be made, and the first one says so (X11's would reach no Wayland window). The portal
// is asked after the window shows, never before: until it answers, registrations are kept and
// clicks wait (deferred_ports.h).
#pragma once

#include <memory>

#include "platform/desktop_shortcuts.h"
#include "platform/pointer.h"
#include "platform/system_hotkeys.h"
#include "ui/qt/session/session_events.h"

namespace quintrel::qt {

class PortalPorts {
 public:
  PortalPorts() = default;
  PortalPorts(const PortalPorts&) = delete;
  PortalPorts& operator=(const PortalPorts&) = delete;
  virtual ~PortalPorts() = default;

  virtual SystemHotkeys& hotkeys() = 0;
  virtual Pointer& pointer() = 0;
  // Known once the portal has said whether it serves hotkeys.
  virtual DesktopShortcuts& desktopShortcuts() = 0;
  // Whether the compositor's virtual pointer serves the clicks: a wlroots desktop.
  virtual bool onWlroots() const = 0;
};

// Null in a build without Qt's D-Bus module. events and x11Hotkeys must outlive the ports.
std::unique_ptr<PortalPorts> openPortalPorts(SessionEvents& events, SystemHotkeys& x11Hotkeys);

}  // namespace quintrel::qt
