// Built without the portals: X11 makes the clicks, and Qt's screens keep X11's rule.
#include "ui/qt/session/compositor_screens.h"

namespace quintrel::qt {

ScreenCoordinates compositorScreenCoordinates() { return ScreenCoordinates::ofQtScreens(); }

}  // namespace quintrel::qt
