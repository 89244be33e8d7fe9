// Positions of the table land on the portal's monitor streams: (0, 0) is the primary monitor's top
// left, and a position on no monitor goes to the nearest edge of the nearest one.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>

#include "platform/wayland/stream_mapping.h"

namespace quintrel {

void PrintTo(const ScreenPoint& point, std::ostream* out) {
  *out << "(" << point.x << ", " << point.y << ")";
}

}  // namespace quintrel

namespace quintrel::wayland {

void PrintTo(const StreamPosition& at, std::ostream* out) {
  *out << "node " << at.node << " at (" << at.x << ", " << at.y << ")";
}

void PrintTo(const StreamArea& area, std::ostream* out) {
  *out << "node " << area.node << ": " << area.width << "x" << area.height << " at (" << area.x
       << ", " << area.y << ")" << (area.positioned ? "" : " (no position)") << " scale "
       << area.scale;
}

void PrintTo(const PointerMove& move, std::ostream* out) {
  PrintTo(move.absolute, out);
  *out << " then by (" << move.dx << ", " << move.dy << ")";
}

void PrintTo(const PhysicalRect& rect, std::ostream* out) {
  *out << rect.width << "x" << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}

namespace {

TEST(StreamMappingTest, PositionsLandOnTheirMonitorsStream) {
  // A primary 1024 x 768 at the layout's origin, a 1280 x 1024 to its right, and one at 1.5
  // times scale below it (1280 x 720 logical, 1920 x 1080 physical).
  const std::vector<StreamArea> streams = {
      {40, 1024, 0, 1280, 1024, 1},
      {41, 0, 0, 1024, 768, 1},
      {42, 0, 1024, 1280, 720, 1.5},
  };
  struct Case {
    const char* name;
    ScreenPoint position;
    StreamPosition landing;
  };
  const Case cases[] = {
      {"on the primary", {100, 200}, {41, 100, 200}},
      {"on the right one", {1100, 50}, {40, 76, 50}},
      {"a scaled one counts physical pixels", {1500, 1924}, {42, 1000, 600}},
      {"left of and above everything", {-5, -5}, {41, 0, 0}},
      {"far to the right", {5000, 300}, {40, 1279, 300}},
      {"the int extremes", {INT_MAX, INT_MIN}, {40, 1279, 0}},
  };
  const std::size_t primary = primaryStreamOf(streams, 0, 0);
  ASSERT_EQ(primary, 1u);
  for (const Case& c : cases) {
    EXPECT_EQ(streamPositionOf(c.position, streams, primary), c.landing) << c.name;
  }
}

TEST(StreamMappingTest, ThePrimaryMonitorNeedNotBeAtTheLayoutsOrigin) {
  const std::vector<StreamArea> streams = {
      {7, 0, 0, 1920, 1080, 1},
      {8, 1920, 0, 1024, 768, 1},
  };
  const std::size_t primary = primaryStreamOf(streams, 1920, 0);
  ASSERT_EQ(primary, 1u);
  EXPECT_EQ(streamPositionOf({0, 0}, streams, primary), (StreamPosition{8, 0, 0}));
  EXPECT_EQ(streamPositionOf({-10, 5}, streams, primary), (StreamPosition{7, 1910, 5}));
}

TEST(StreamMappingTest, ThePrimaryIsTheToolkitsElseTheOneAtTheOriginElseTheFirst) {
  const std::vector<StreamArea> streams = {{1, 500, 0, 10, 10, 1}, {2, 0, 0, 10, 10, 1}};
  EXPECT_EQ(primaryStreamOf(streams, 500, 0), 0u);
  EXPECT_EQ(primaryStreamOf(streams, 77, 77), 1u);
  EXPECT_EQ(primaryStreamOf({{1, 500, 0, 10, 10, 1}, {2, 9, 9, 10, 10, 1}}, 77, 77), 0u);
}

// Monitors of different scales, as the portal's streams give them (the scales from the
// compositor's outputs): where each lies in physical pixels, and where positions land on them.
TEST(StreamMappingTest, MonitorsOfDifferentScalesTouchInPhysicalPixelsAsTheyDoInTheLayout) {
  struct Probe {
    ScreenPoint position;
    StreamPosition landing;
  };
  struct Layout {
    const char* name;
    std::vector<StreamArea> streams;  // the primary first
    std::vector<PhysicalRect> physical;
    std::vector<Probe> probes;
  };
  // A 200 % laptop panel (2560 x 1600) and a 100 % monitor (1920 x 1080).
  const StreamArea panel{1, 0, 0, 1280, 800, 2};
  const Layout layouts[] = {
      {"the monitor right of the panel",
       {panel, {2, 1280, 0, 1920, 1080, 1}},
       {{0, 0, 2560, 1600}, {2560, 0, 1920, 1080}},
       {
           {{0, 0}, {1, 0, 0}},
           {{1300, 40}, {1, 650, 20}},
           {{2559, 10}, {1, 1279.5, 5}},
           {{2560, 10}, {2, 0, 10}},
           {{2559, 1599}, {1, 1279.5, 799.5}},
           {{4479, 1079}, {2, 1919, 1079}},
           {{5000, -50}, {2, 1919, 0}},
           {{3000, 1500}, {2, 440, 1079}},  // nearer the monitor's bottom than the panel's side
           {{-1, 5000}, {1, 0, 799.5}},
       }},
      {"the monitor left of the panel",
       {panel, {2, -1920, 0, 1920, 1080, 1}},
       {{0, 0, 2560, 1600}, {-1920, 0, 1920, 1080}},
       {
           {{-1, 0}, {2, 1919, 0}},
           {{0, 0}, {1, 0, 0}},
           {{-1920, 1079}, {2, 0, 1079}},
           {{-3000, 1200}, {2, 0, 1079}},
       }},
      {"the panel right of the monitor, which is the primary",
       {{2, 0, 0, 1920, 1080, 1}, {1, 1920, 0, 1280, 800, 2}},
       {{0, 0, 1920, 1080}, {1920, 0, 2560, 1600}},
       {
           {{1919, 0}, {2, 1919, 0}},
           {{1920, 0}, {1, 0, 0}},
           {{1921, 1599}, {1, 0.5, 799.5}},
       }},
      {"the monitor below the panel, 320 logical pixels in",
       {panel, {2, 320, 800, 1920, 1080, 1}},
       {{0, 0, 2560, 1600}, {640, 1600, 1920, 1080}},
       {
           {{100, 1599}, {1, 50, 799.5}},
           {{640, 1600}, {2, 0, 0}},
           {{600, 1700}, {2, 0, 100}},
           {{2559, 2679}, {2, 1919, 1079}},
       }},
      {"the panel above the monitor, which is the primary",
       {{2, 0, 0, 1920, 1080, 1}, {1, 0, -800, 1280, 800, 2}},
       {{0, 0, 1920, 1080}, {0, -1600, 2560, 1600}},
       {
           {{0, -1}, {1, 0, 799.5}},
           {{0, -1600}, {1, 0, 0}},
           {{2000, -100}, {1, 1000, 750}},
       }},
      {"a 150 % monitor right of an unscaled primary",
       {{1, 0, 0, 1920, 1080, 1}, {2, 1920, 0, 2560, 1440, 1.5}},
       {{0, 0, 1920, 1080}, {1920, 0, 3840, 2160}},
       {
           {{1919, 1079}, {1, 1919, 1079}},
           {{3420, 300}, {2, 1000, 200}},
           {{5759, 2159}, {2, 3839 / 1.5, 2159 / 1.5}},
       }},
      {"a monitor that touches none keeps its layout position in the primary's scale",
       {panel, {2, 1400, 0, 1920, 1080, 1}},
       {{0, 0, 2560, 1600}, {2800, 0, 1920, 1080}},
       {
           {{2600, 10}, {1, 1279.5, 5}},  // in the gap, nearer the panel
           {{2700, 10}, {2, 0, 10}},      // in the gap, nearer the monitor
           {{2800, 0}, {2, 0, 0}},
       }},
      {"a monitor beyond the one right of the primary goes against that one",
       {{1, 0, 0, 1920, 1080, 1}, {2, 1920, 0, 1280, 800, 2}, {3, 3200, 100, 1920, 1080, 1}},
       {{0, 0, 1920, 1080}, {1920, 0, 2560, 1600}, {4480, 200, 1920, 1080}},
       {
           {{4479, 200}, {2, 1279.5, 100}},
           {{4480, 200}, {3, 0, 0}},
       }},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    EXPECT_EQ(physicalLayoutOf(layout.streams, 0), layout.physical);
    for (const Probe& probe : layout.probes) {
      EXPECT_EQ(streamPositionOf(probe.position, layout.streams, 0), probe.landing)
          << "at (" << probe.position.x << ", " << probe.position.y << ")";
      // The way back, as the cursor's position on a stream comes: a position on a monitor is
      // that pixel again; one beside every monitor, the pixel it landed on.
      const std::optional<ScreenPoint> back = screenPointOf(probe.landing, layout.streams, 0);
      ASSERT_TRUE(back);
      EXPECT_EQ(streamPositionOf(*back, layout.streams, 0), probe.landing);
      const bool onAMonitor =
          std::any_of(layout.physical.begin(), layout.physical.end(), [&](const auto& rect) {
            return probe.position.x >= rect.x && probe.position.x < rect.x + rect.width &&
                   probe.position.y >= rect.y && probe.position.y < rect.y + rect.height;
          });
      if (onAMonitor) {
        EXPECT_EQ(*back, probe.position) << "back from node " << probe.landing.node << " at ("
                                         << probe.landing.x << ", " << probe.landing.y << ")";
      }
    }
  }
}

TEST(StreamMappingTest, StreamsTakeTheScaleOfTheOutputTheyShow) {
  struct Case {
    const char* name;
    std::vector<StreamArea> streams;
    std::vector<OutputArea> outputs;
    std::vector<StreamArea> placed;
  };
  const Case cases[] = {
      {"by position, in whatever order",
       {{1, 1280, 0, 1920, 1080, 1}, {2, 0, 0, 1280, 800, 1}},
       {{"eDP-1", 0, 0, 1280, 800, 2}, {"DP-1", 1280, 0, 1920, 1080, 1}},
       {{1, 1280, 0, 1920, 1080, 1}, {2, 0, 0, 1280, 800, 2}}},
      {"by position and size where two outputs share a position",
       {{1, 0, 0, 1920, 1080, 1}},
       {{"eDP-1", 0, 0, 1280, 800, 2}, {"DP-1", 0, 0, 1920, 1080, 1.25}},
       {{1, 0, 0, 1920, 1080, 1.25}}},
      {"by position alone where the sizes differ, taking the output's logical size",
       {{1, 0, 0, 2560, 1600, 1}},
       {{"eDP-1", 0, 0, 1280, 800, 2}},
       {{1, 0, 0, 1280, 800, 2}}},
      {"without a position, by size in the outputs' order, taking the output's position",
       {{1, 0, 0, 1024, 768, 1, false},
        {2, 0, 0, 1024, 768, 1, false},
        {3, 0, 0, 1280, 800, 1, false}},
       {{"A", 0, 0, 1024, 768, 1}, {"B", 1024, 0, 1280, 800, 2}, {"C", 2304, 0, 1024, 768, 1}},
       {{1, 0, 0, 1024, 768, 1, true},
        {2, 2304, 0, 1024, 768, 1, true},
        {3, 1024, 0, 1280, 800, 2, true}}},
      {"without a position, by physical size as Plasma 5.27 gives it (a 1024 x 768 panel at 200 %)",
       {{1, 0, 0, 1024, 768, 1, false}, {2, 0, 0, 1024, 768, 1, false}},
       {{"Virtual-0", 0, 0, 512, 384, 2}, {"Virtual-1", 512, 0, 1024, 768, 1}},
       {{1, 0, 0, 512, 384, 2, true}, {2, 512, 0, 1024, 768, 1, true}}},
      {"a stream of no output stays as it is",
       {{1, 500, 0, 800, 600, 1}, {2, 0, 0, 640, 480, 1, false}},
       {{"A", 0, 0, 1024, 768, 2}},
       {{1, 500, 0, 800, 600, 1}, {2, 0, 0, 640, 480, 1, false}}},
  };
  for (const Case& c : cases) {
    std::vector<StreamArea> streams = c.streams;
    placeOnOutputs(streams, c.outputs);
    EXPECT_EQ(streams, c.placed) << c.name;
  }
}

// Plasma 5.27's answer for a 1024 x 768 panel at 200 % at the origin and a 1024 x 768 monitor at
// 100 % to its right: two streams without a position, each of its output's physical size, in the
// outputs' order. Its portal moves the pointer relative to the stream it started last (the
// second), whatever stream is named; Plasma 6 relative to the stream named. Moved by the last
// stream, the pointer lands where the table means on both; a landing left of that stream, where
// the portal takes no position, is reached from the stream's top left.
TEST(StreamMappingTest, MovesByTheLastStreamLandAlikeWhicheverStreamThePortalCounts) {
  std::vector<StreamArea> streams = {{33, 0, 0, 1024, 768, 1, false},
                                     {35, 0, 0, 1024, 768, 1, false}};
  placeOnOutputs(streams, {{"Virtual-0", 0, 0, 512, 384, 2}, {"Virtual-1", 512, 0, 1024, 768, 1}});
  const std::size_t primary = primaryStreamOf(streams, 0, 0);
  struct Case {
    const char* name;
    ScreenPoint position;
    StreamPosition onItsStream;
    PointerMove move;
  };
  const Case cases[] = {
      {"on the 200 % panel", {100, 50}, {33, 50, 25}, {{35, 0, 0}, -462, 25}},
      {"on the 100 % monitor", {1400, 300}, {35, 376, 300}, {{35, 376, 300}}},
  };
  for (const Case& c : cases) {
    const auto at = streamPositionOf(c.position, streams, primary);
    ASSERT_TRUE(at) << c.name;
    EXPECT_EQ(*at, c.onItsStream) << c.name;
    EXPECT_EQ(moveOnLastStream(*at, streams), c.move) << c.name;
  }

  // The other way round, the last stream left of the first: a landing on the first is right of
  // every stream's size, and is reached from the last stream's top left too.
  std::vector<StreamArea> swapped = {{35, 512, 0, 1024, 768, 1}, {33, 0, 0, 512, 384, 2}};
  EXPECT_EQ(moveOnLastStream({35, 1000, 10}, swapped), (PointerMove{{33, 0, 0}, 1512, 10}));
  EXPECT_EQ(moveOnLastStream({35, 10, 10}, swapped), (PointerMove{{33, 522, 10}}));
  EXPECT_EQ(moveOnLastStream({99, 1, 2}, swapped), (PointerMove{{99, 1, 2}})) << "no such node";
}

TEST(StreamMappingTest, WithoutStreamsThereIsNothingToClickOn) {
  EXPECT_EQ(streamPositionOf({1, 1}, {}, 0), std::nullopt);
  EXPECT_EQ(screenPointOf({1, 1, 1}, {}, 0), std::nullopt);
  EXPECT_EQ(screenPointOf({7, 1, 1}, {{1, 0, 0, 1024, 768, 1}}, 0), std::nullopt) << "no such node";
  EXPECT_TRUE(physicalLayoutOf({}, 0).empty());
}

}  // namespace
}  // namespace quintrel::wayland
