// Built without Qt's D-Bus module: the X11 realisations serve every session.
#include "ui/qt/session_ports.h"

namespace quintrel::qt {

SessionPorts makeSessionPorts(SessionEvents) { return {}; }

}  // namespace quintrel::qt
