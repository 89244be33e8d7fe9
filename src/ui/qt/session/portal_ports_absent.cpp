// Built without Qt's D-Bus module: no portal is reached, and X11 serves hotkeys and clicks.
#include "ui/qt/session/portal_ports.h"

namespace quintrel::qt {

std::unique_ptr<PortalPorts> openPortalPorts(SessionEvents&, SystemHotkeys&) { return nullptr; }

}  // namespace quintrel::qt
