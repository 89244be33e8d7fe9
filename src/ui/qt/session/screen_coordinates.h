// The one conversion between the program's screen positions and Qt's. The program counts physical
// pixels with (0, 0) at the primary monitor's top left (monitors to the left or above are
// negative); Qt's global positions start at the root window's corner and are scaled per screen: a
// screen keeps its top left at its physical position, and a point inside it lies at origin +
// (physical - origin) / devicePixelRatio. Every position that passes between the core and a widget
// goes through here, so a scaled screen or a primary monitor away from the root's corner moves
// nothing off the cursor.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <vector>

#include "platform/pointer.h"

namespace quintrel::qt {

class ScreenCoordinates {
 public:
  struct Screen {
    QPoint origin;  // the top left, in root-window pixels (and in Qt's coordinates alike)
    QSize pixels;   // the physical size
    qreal scale;    // Qt's device pixel ratio for it
  };

  // screens[primary] is the primary monitor; no screens at all leave positions as they are.
  ScreenCoordinates(std::vector<Screen> screens, std::size_t primary);
  // The application's screens as Qt knows them now.
  static ScreenCoordinates ofApplication();

  // A screen position as a Qt global position.
  QPointF toGlobal(ScreenPoint screen) const;
  // A Qt global position as a screen position, rounded to the nearest pixel.
  ScreenPoint toScreen(const QPointF& global) const;

 private:
  // The screen a root-window pixel, or a Qt global position, lies on; the primary when none.
  const Screen* screenAtPixel(QPointF root) const;
  const Screen* screenAtGlobal(QPointF global) const;
  QPointF primaryOrigin() const;

  std::vector<Screen> screens_;
  std::size_t primary_;
};

}  // namespace quintrel::qt
