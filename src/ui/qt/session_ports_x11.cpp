// Built without Qt's D-Bus module: the X11 realisations serve every session for hotkeys and
// clicks; recording in a Wayland session still needs its capture surfaces.
#include "ui/qt/session_kind.h"
#include "ui/qt/session_ports.h"

namespace quintrel::qt {

SessionPorts makeSessionPorts(SessionEvents) {
  SessionPorts ports;
  ports.clicksOnOverlay = isWaylandSession();
  return ports;
}

}  // namespace quintrel::qt
