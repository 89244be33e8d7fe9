// Positions of the table land on the portal's monitor streams: (0, 0) is the primary monitor's top
// left, and a position on no monitor goes to the nearest edge of the nearest one.
#include <gtest/gtest.h>

#include <climits>

#include "platform/wayland/stream_mapping.h"

namespace quintrel::wayland {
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

TEST(StreamMappingTest, WithoutStreamsThereIsNothingToClickOn) {
  EXPECT_EQ(streamPositionOf({1, 1}, {}, 0), std::nullopt);
}

}  // namespace
}  // namespace quintrel::wayland
