// The realisations a Wayland desktop's portals offer: hotkeys through GlobalShortcuts, clicks
// through RemoteDesktop. Null where the desktop's portal lacks one, and always in a build without
// Qt's D-Bus module.
#pragma once

#include <memory>

#include "platform/pointer.h"
#include "platform/system_hotkeys.h"
#include "ui/qt/session/session_events.h"

namespace quintrel::qt {

struct PortalPorts {
  std::unique_ptr<SystemHotkeys> hotkeys;
  std::unique_ptr<Pointer> pointer;
};

// events must outlive the ports.
PortalPorts openPortalPorts(SessionEvents& events);

}  // namespace quintrel::qt
