// Where the compositor's virtual pointer is sent for a position of the table: the same physical
// pixel the portal's pointer lands on, as a fraction of the output a pointer was made for, or of
// the whole layout's bounding box for a pointer made without one.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/wlroots/absolute_motion.h"

namespace quintrel::wlroots {

void PrintTo(const AbsoluteMotion& motion, std::ostream* out) {
  *out << "(" << motion.x << " / " << motion.xExtent << ", " << motion.y << " / " << motion.yExtent
       << ") of " << (motion.output ? "output " + std::to_string(*motion.output) : "the layout")
       << ", pixel " << motion.pixel;
}

namespace {

// The primary, 2048 x 1536 at 200 % at the layout's origin; an unscaled 1024 x 768 right of it;
// one of 1920 x 1080 at 150 % below the primary. In the table's physical pixels they lie at x 0,
// x 2048 and y 1536; the layout's bounding box is 2048 x 1488 logical pixels.
const std::vector<wayland::OutputArea> kOutputs = {
    {"HEADLESS-1", 0, 0, 1024, 768, 2},
    {"HEADLESS-2", 1024, 0, 1024, 768, 1},
    {"HEADLESS-3", 0, 768, 1280, 720, 1.5},
};

struct Case {
  const char* name;
  ScreenPoint position;
  AbsoluteMotion motion;
};

TEST(AbsoluteMotionTest, APointerOfTheOutputIsSentThePhysicalPixelOfThatOutput) {
  const Case cases[] = {
      {"on the scaled primary", {101, 201}, {0, 101, 201, 2048, 1536}},
      {"on the unscaled one", {2048 + 300, 400}, {1, 300, 400, 1024, 768}},
      {"on the one at 150 %", {15, 1536 + 10}, {2, 15, 10, 1920, 1080}},
      {"off every output: the nearest edge", {-5, -5}, {0, 0, 0, 2048, 1536}},
      {"past the right edge", {9000, 100}, {1, 1023, 100, 1024, 768}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(absoluteMotionOf(c.position, kOutputs, 0, true), c.motion) << c.name;
  }
}

TEST(AbsoluteMotionTest, APointerOfTheLayoutIsSentTheLogicalPositionInItsBoundingBox) {
  constexpr std::uint32_t parts = kLayoutParts;
  const std::uint32_t width = 2048 * parts, height = 1488 * parts;
  const Case cases[] = {
      // Half a logical pixel on a 200 % output is a whole number of parts.
      {"on the scaled primary",
       {101, 201},
       {{}, 50 * parts + parts / 2, 100 * parts + parts / 2, width, height, parts}},
      {"on the unscaled one",
       {2048 + 300, 400},
       {{}, 1324 * parts, 400 * parts, width, height, parts}},
      // 10 physical pixels at 150 % are 6 2/3 logical ones.
      {"on the one at 150 %",
       {15, 1536 + 10},
       {{}, 10 * parts, 768 * parts + 20 * parts / 3, width, height, parts}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(absoluteMotionOf(c.position, kOutputs, 0, false), c.motion) << c.name;
  }
}

TEST(AbsoluteMotionTest, TheTablesOriginIsThePrimarysTopLeft) {
  // HEADLESS-2 as the primary: HEADLESS-1 lies left of it, at negative positions.
  EXPECT_EQ(absoluteMotionOf({0, 0}, kOutputs, 1, true), (AbsoluteMotion{1, 0, 0, 1024, 768}));
  EXPECT_EQ(absoluteMotionOf({-2048, 0}, kOutputs, 1, true), (AbsoluteMotion{0, 0, 0, 2048, 1536}));
  EXPECT_EQ(absoluteMotionOf({0, 0}, {}, 0, true), std::nullopt);
}

}  // namespace
}  // namespace quintrel::wlroots
