// In a Wayland session Qt's screens lie where the portal's clicks land: a position recorded on a
// screen replays at the same point of the same monitor.
#include "ui/qt/session/compositor_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/wayland/stream_mapping.h"

namespace quintrel::qt {
namespace {

using wayland::OutputArea;

struct Layout {
  const char* name;
  std::vector<OutputArea> outputs;
  std::vector<QtScreen> screens;
  std::size_t primary;  // among the Qt screens
};

// A 200 % panel (1280 x 800 logical) at the layout's origin and a 100 % monitor right of it, as
// Qt sees them natively, where its global positions are the layout's.
const std::vector<OutputArea> kPanelAndMonitor = {{"eDP-1", 0, 0, 1280, 800, 2},
                                                  {"DP-1", 1280, 0, 1920, 1080, 1}};
const std::vector<QtScreen> kNative = {{"eDP-1", {0, 0, 1280, 800}},
                                       {"DP-1", {1280, 0, 1920, 1080}}};

Layout panelPrimary() { return {"panel primary", kPanelAndMonitor, kNative, 0}; }
Layout monitorPrimary() { return {"monitor primary", kPanelAndMonitor, kNative, 1}; }
// Qt lists the screens in another order (the panel primary), by names the compositor does not
// know: they are found by their positions.
Layout unnamed() {
  return {"unnamed", kPanelAndMonitor, {{"", {1280, 0, 1920, 1080}}, {"", {0, 0, 1280, 800}}}, 1};
}
// Qt on Xwayland scaling by itself at 200 %: a screen keeps its top left and is half as wide.
Layout xwaylandQtAt2() {
  return {"Qt at 200 % on Xwayland",
          kPanelAndMonitor,
          {{"eDP-1", {0, 0, 640, 400}}, {"DP-1", {1280, 0, 960, 540}}},
          0};
}

// Qt on Xwayland where KWin lets X11 programs scale themselves: Xwayland names its screens
// XWAYLAND0, ... and counts in the layout's pixels times the largest scale.
Layout xwaylandAtLargestScale() {
  return {"Xwayland at the largest scale",
          kPanelAndMonitor,
          {{"XWAYLAND0", {0, 0, 2560, 1600}}, {"XWAYLAND1", {2560, 0, 3840, 2160}}},
          0};
}

ScreenCoordinates coordinatesOf(const Layout& layout) {
  const auto coordinates = onOutputs(layout.screens, layout.primary, layout.outputs);
  EXPECT_TRUE(coordinates.has_value()) << layout.name;
  return coordinates.value_or(ScreenCoordinates({}, 0));
}

TEST(CompositorScreensTest, ScreensTakeTheirOutputsPlaceInThePhysicalLayout) {
  struct Case {
    Layout layout;
    QPointF global;
    ScreenPoint screen;
  };
  const Case cases[] = {
      {panelPrimary(), {0, 0}, {0, 0}},
      {panelPrimary(), {645, 5}, {1290, 10}},
      // Right of the panel's 2560 physical pixels, not on them.
      {panelPrimary(), {1290, 10}, {2570, 10}},
      {panelPrimary(), {3199, 1079}, {4479, 1079}},
      {monitorPrimary(), {1290, 10}, {10, 10}},
      {monitorPrimary(), {645, 5}, {-1270, 10}},
      {monitorPrimary(), {0, 0}, {-2560, 0}},
      {unnamed(), {1290, 10}, {2570, 10}},
      {unnamed(), {645, 5}, {1290, 10}},
      {xwaylandQtAt2(), {322.5, 2.5}, {1290, 10}},
      {xwaylandQtAt2(), {1285, 5}, {2570, 10}},
      {xwaylandAtLargestScale(), {20, 20}, {20, 20}},
      {xwaylandAtLargestScale(), {2580, 20}, {2570, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout.name) + ", Qt at " + std::to_string(c.global.x()) + ", " +
                 std::to_string(c.global.y()));
    const ScreenCoordinates coordinates = coordinatesOf(c.layout);
    EXPECT_EQ(coordinates.toScreen(c.global), c.screen);
    const QPointF global = coordinates.toGlobal(c.screen);
    EXPECT_NEAR(global.x(), c.global.x(), 1e-9);
    EXPECT_NEAR(global.y(), c.global.y(), 1e-9);
  }
}

// Playback's streams for the outputs, as arrangeStreams makes them when the portal streams every
// monitor.
struct Playback {
  std::vector<wayland::StreamArea> streams;
  std::size_t primary;
};

Playback playbackOf(const Layout& layout) {
  Playback playback;
  for (const OutputArea& output : layout.outputs) {
    playback.streams.push_back({unsigned(100 + playback.streams.size()), output.x, output.y,
                                output.width, output.height, 1, true});
  }
  wayland::placeOnOutputs(playback.streams, layout.outputs);
  const QPoint primaryAt = layoutPositionOf(layout.screens[layout.primary], layout.outputs);
  playback.primary = wayland::primaryStreamOf(playback.streams, primaryAt.x(), primaryAt.y());
  return playback;
}

TEST(CompositorScreensTest, RecordedPositionsReplayWhereTheyWereRecorded) {
  for (const Layout& layout : {panelPrimary(), monitorPrimary(), unnamed()}) {
    const ScreenCoordinates coordinates = coordinatesOf(layout);
    const Playback playback = playbackOf(layout);
    for (const QtScreen& screen : layout.screens) {
      const QRect qt = screen.geometry;
      const unsigned node = wayland::streamPositionOf(coordinates.toScreen(qt.center()),
                                                      playback.streams, playback.primary)
                                ->node;
      for (int x = qt.left(); x <= qt.right(); ++x) {
        for (const int y : {qt.top(), qt.top() + 1, qt.center().y(), qt.bottom()}) {
          const ScreenPoint recorded = coordinates.toScreen(QPointF(x, y));
          const auto landing =
              wayland::streamPositionOf(recorded, playback.streams, playback.primary);
          ASSERT_TRUE(landing.has_value());
          // The same logical point of the same monitor.
          ASSERT_EQ(*landing,
                    (wayland::StreamPosition{node, double(x - qt.left()), double(y - qt.top())}))
              << layout.name << ", recorded at " << x << ", " << y;
        }
      }
    }
  }
}

TEST(CompositorScreensTest, EveryPhysicalPixelShowsWherePlaybackPutsIt) {
  for (const Layout& layout : {panelPrimary(), monitorPrimary(), unnamed()}) {
    const ScreenCoordinates coordinates = coordinatesOf(layout);
    const Playback playback = playbackOf(layout);
    const auto layoutRects = wayland::physicalLayoutOf(playback.streams, playback.primary);
    for (std::size_t i = 0; i < layoutRects.size(); ++i) {
      const wayland::PhysicalRect& rect = layoutRects[i];
      const wayland::StreamArea& stream = playback.streams[i];
      for (auto x = rect.x; x < rect.x + rect.width; ++x) {
        for (const auto y : {rect.y, rect.y + 1, rect.y + rect.height - 1}) {
          const ScreenPoint pixel{int(x), int(y)};
          const auto landing = wayland::streamPositionOf(pixel, playback.streams, playback.primary);
          ASSERT_TRUE(landing.has_value());
          // Qt's global positions are the layout's on these screens.
          const QPointF global = coordinates.toGlobal(pixel);
          ASSERT_NEAR(global.x(), stream.x + landing->x, 1e-9) << layout.name << ", at " << x;
          ASSERT_NEAR(global.y(), stream.y + landing->y, 1e-9) << layout.name << ", at " << y;
          ASSERT_EQ(coordinates.toScreen(global), pixel)
              << layout.name << ", at " << x << ", " << y;
        }
      }
    }
  }
}

TEST(CompositorScreensTest, NothingWhenNoScreenHasAnOutput) {
  const std::vector<QtScreen> screens = {{"HDMI-1", {5, 5, 800, 600}}};
  EXPECT_FALSE(onOutputs(screens, 0, kPanelAndMonitor).has_value());
  EXPECT_FALSE(onOutputs(screens, 0, {}).has_value());
}

}  // namespace
}  // namespace quintrel::qt
