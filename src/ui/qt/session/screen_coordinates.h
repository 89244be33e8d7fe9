// The one conversion between the program's screen positions and Qt's. The program counts physical
// pixels with (0, 0) at the primary monitor's top left (monitors to the left or above are
// negative); Qt's global positions are scaled per screen. Each screen has a top left in Qt's
// coordinates and one in physical pixels, and a point inside it lies at
//   physical = physicalOrigin + (global - qtOrigin) * scale,
// scale being the screen's physical pixels per Qt pixel. Where the physical top left lies depends
// on who makes the clicks:
// - X11 (and any session without the compositor's layout): the root window's rule. A screen keeps
//   its top left at its root-window position, minus the primary's, in both coordinates, and its
//   scale is Qt's device pixel ratio.
// - Wayland: the portal's clicks land by the compositor's physical layout (stream_mapping.h), in
//   which monitors of different scales never overlap; each Qt screen is matched to its output
//   (compositor_screens.h) and takes that output's place in the layout and its physical pixels
//   per Qt pixel.
// Every position that passes between the core and a widget goes through here, so a scaled screen
// or a primary monitor away from the root's corner moves nothing off the cursor, and a recorded
// position replays where it was recorded.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <functional>
#include <vector>

#include "platform/pointer.h"

namespace quintrel::qt {

class ScreenCoordinates {
 public:
  // A screen by X11's rule.
  struct Screen {
    QPoint origin;  // the top left, in root-window pixels (and in Qt's coordinates alike)
    QSize pixels;   // the physical size
    qreal scale;    // Qt's device pixel ratio for it
  };
  // A screen whose physical place is known apart from Qt's.
  struct PlacedScreen {
    QPointF qtOrigin;  // the top left in Qt's global coordinates
    QPoint origin;     // the top left in the program's pixels
    QSize pixels;      // the physical size
    qreal scale;       // physical pixels per Qt pixel
  };

  // screens[primary] is the primary monitor; no screens at all leave positions as they are.
  ScreenCoordinates(const std::vector<Screen>& screens, std::size_t primary);
  static ScreenCoordinates placed(std::vector<PlacedScreen> screens, std::size_t primary);

  // The application's screens now, as the session places them (placeScreensBy).
  static ScreenCoordinates ofApplication();
  // The application's screens by X11's rule.
  static ScreenCoordinates ofQtScreens();
  // From now on ofApplication() gives what place gives, asked when first needed and again only
  // after Qt reports a screen added, removed or changed: ofApplication() runs on every mouse event
  // the thread hooks see, and place may ask the compositor. An empty function brings back X11's
  // rule.
  static void placeScreensBy(std::function<ScreenCoordinates()> place);

  // A screen position as a Qt global position.
  QPointF toGlobal(ScreenPoint screen) const;
  // A Qt global position as a screen position, rounded to the nearest pixel.
  ScreenPoint toScreen(const QPointF& global) const;

 private:
  // The screen a physical pixel, or a Qt global position, lies on; the primary when none.
  const PlacedScreen* screenAtPixel(QPointF pixel) const;
  const PlacedScreen* screenAtGlobal(QPointF global) const;

  ScreenCoordinates() = default;

  std::vector<PlacedScreen> screens_;
  std::size_t primary_ = 0;
};

}  // namespace quintrel::qt
