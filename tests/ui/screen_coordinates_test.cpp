#include "ui/qt/session/screen_coordinates.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <string>

namespace quintrel::qt {
namespace {

using Screen = ScreenCoordinates::Screen;

struct Layout {
  const char* name;
  std::vector<Screen> screens;
  std::size_t primary;
};

// One 1920 x 1080 monitor at the root's corner.
Layout single(qreal scale) { return {"single", {{{0, 0}, {1920, 1080}, scale}}, 0}; }
// The primary monitor (1920 x 1080) right of a 1280 x 1024 one that starts at the root's corner.
Layout primaryOnTheRight(qreal leftScale, qreal primaryScale) {
  return {"primary on the right",
          {{{0, 0}, {1280, 1024}, leftScale}, {{1280, 0}, {1920, 1080}, primaryScale}},
          1};
}

struct Case {
  Layout layout;
  ScreenPoint screen;  // the program's pixels: (0, 0) at the primary monitor's top left
  QPointF global;      // Qt's
};

std::string describe(const Case& c) {
  std::string scales;
  for (const Screen& screen : c.layout.screens) scales += " " + std::to_string(screen.scale);
  return std::string(c.layout.name) + " at scale" + scales + ", screen point (" +
         std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y) + ")";
}

TEST(ScreenCoordinatesTest, CarriesPositionsBothWaysOnScaledAndMovedMonitors) {
  const Case cases[] = {
      {single(1), {0, 0}, {0, 0}},
      {single(1), {640, 480}, {640, 480}},
      {single(1.5), {300, 150}, {200, 100}},
      {single(1.5), {1919, 1079}, {1919 / 1.5, 1079 / 1.5}},
      {single(2), {640, 480}, {320, 240}},
      {single(2), {3, 3}, {1.5, 1.5}},
      {primaryOnTheRight(1, 1), {0, 0}, {1280, 0}},
      {primaryOnTheRight(1, 1), {100, 50}, {1380, 50}},
      {primaryOnTheRight(1, 1), {-10, 5}, {1270, 5}},
      {primaryOnTheRight(1, 1), {-1280, 0}, {0, 0}},
      // Qt keeps each screen's top left where it is and scales about it.
      {primaryOnTheRight(1, 2), {100, 50}, {1330, 25}},
      {primaryOnTheRight(1, 2), {-10, 5}, {1270, 5}},
      {primaryOnTheRight(2, 2), {-10, 6}, {635, 3}},
      {primaryOnTheRight(2, 2), {-1280, 0}, {0, 0}},
      {primaryOnTheRight(1.5, 1.5), {150, 300}, {1380, 200}},
      {primaryOnTheRight(1.5, 1.5), {-1280, 300}, {0, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c));
    const ScreenCoordinates coordinates(c.layout.screens, c.layout.primary);
    const QPointF global = coordinates.toGlobal(c.screen);
    EXPECT_NEAR(global.x(), c.global.x(), 1e-9);
    EXPECT_NEAR(global.y(), c.global.y(), 1e-9);
    EXPECT_EQ(coordinates.toScreen(c.global), c.screen);
  }
}

TEST(ScreenCoordinatesTest, EveryScreenPixelComesBackFromQt) {
  const Layout layouts[] = {single(1.5), primaryOnTheRight(1, 2), primaryOnTheRight(1.5, 1.5),
                            primaryOnTheRight(2, 1)};
  for (const Layout& layout : layouts) {
    const ScreenCoordinates coordinates(layout.screens, layout.primary);
    const QPoint primaryOrigin = layout.screens[layout.primary].origin;
    for (const Screen& on : layout.screens) {
      for (int x = 0; x < on.pixels.width(); ++x) {
        for (const int y : {0, 1, 333, on.pixels.height() - 1}) {
          const ScreenPoint screen{on.origin.x() + x - primaryOrigin.x(),
                                   on.origin.y() + y - primaryOrigin.y()};
          ASSERT_EQ(coordinates.toScreen(coordinates.toGlobal(screen)), screen)
              << layout.name << ", at " << screen.x << ", " << screen.y;
        }
      }
    }
  }
}

TEST(ScreenCoordinatesTest, WithoutScreensPositionsStayAsTheyAre) {
  const ScreenCoordinates coordinates({}, 0);
  EXPECT_EQ(coordinates.toGlobal({-5, 7}), QPointF(-5, 7));
  EXPECT_EQ(coordinates.toScreen({-5, 7}), (ScreenPoint{-5, 7}));
}

TEST(ScreenCoordinatesTest, TheSessionsPlacementHoldsUntilQtsScreensChange) {
  // Each time it is asked, the placement puts the screens a further 1000 pixels to the right.
  int shift = 0;
  ScreenCoordinates::placeScreensBy([&shift] {
    shift += 1000;
    return ScreenCoordinates::placed({{{0, 0}, {shift, 0}, {4000, 4000}, 2}}, 0);
  });
  struct Reset {
    ~Reset() { ScreenCoordinates::placeScreensBy({}); }
  } reset;
  EXPECT_EQ(ScreenCoordinates::ofApplication().toScreen({5, 5}), (ScreenPoint{1010, 10}));
  EXPECT_EQ(ScreenCoordinates::ofApplication().toScreen({5, 5}), (ScreenPoint{1010, 10}));

  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  Q_EMIT screen->geometryChanged(screen->geometry());
  EXPECT_EQ(ScreenCoordinates::ofApplication().toScreen({5, 5}), (ScreenPoint{2010, 10}));
  Q_EMIT qGuiApp->screenAdded(screen);
  EXPECT_EQ(ScreenCoordinates::ofApplication().toScreen({5, 5}), (ScreenPoint{3010, 10}));

  ScreenCoordinates::placeScreensBy({});
  const QPointF global(5, 5);
  EXPECT_EQ(ScreenCoordinates::ofApplication().toScreen(global),
            ScreenCoordinates::ofQtScreens().toScreen(global));
}

}  // namespace
}  // namespace quintrel::qt
