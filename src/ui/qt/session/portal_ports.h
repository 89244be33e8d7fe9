// The hotkeys and the pointer of a Wayland session: through the desktop's portals (GlobalShortcuts,
// RemoteDesktop) where it offers them, through X11 (Xwayland) where it does not, or GNOME's custom
// shortcuts where the user lets the program add them (session_shortcuts.h). The portal is
// asked after the window shows, never before: until it answers, registrations are kept and clicks
// wait (deferred_ports.h).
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
};

// Null in a build without Qt's D-Bus module. events, x11Hotkeys and x11Pointer must outlive the
// ports.
std::unique_ptr<PortalPorts> openPortalPorts(SessionEvents& events, SystemHotkeys& x11Hotkeys,
                                             Pointer& x11Pointer);

}  // namespace quintrel::qt
