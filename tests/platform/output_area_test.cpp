// A monitor's place and scale from what wl_output and xdg-output say of it.
#include <gtest/gtest.h>

#include "platform/wayland/output_area.h"

namespace quintrel::wayland {
namespace {

TEST(OutputAreaTest, TheScaleIsThePhysicalWidthOverTheLogicalOne) {
  struct Case {
    const char* name;
    OutputReport report;
    OutputArea area;
  };
  const Case cases[] = {
      {"unscaled",
       {"A", 0, 0, 1024, 768, 0, 1, OutputReport::Logical{0, 0, 1024, 768}},
       {"A", 0, 0, 1024, 768, 1}},
      {"at 200 %",
       {"B", 0, 0, 2560, 1600, 0, 2, OutputReport::Logical{0, 0, 1280, 800}},
       {"B", 0, 0, 1280, 800, 2}},
      {"at a fractional 150 % (wl_output rounds it up to 2)",
       {"C", 1920, 0, 3840, 2160, 0, 2, OutputReport::Logical{1920, 0, 2560, 1440}},
       {"C", 1920, 0, 2560, 1440, 1.5}},
      {"turned by 90 degrees, the mode's width runs down",
       {"D", 0, 0, 2560, 1600, 1, 2, OutputReport::Logical{0, 0, 800, 1280}},
       {"D", 0, 0, 800, 1280, 2}},
      {"flipped and turned by 270 degrees",
       {"E", 0, 0, 1920, 1080, 7, 1, OutputReport::Logical{-1080, 0, 1080, 1920}},
       {"E", -1080, 0, 1080, 1920, 1}},
      {"turned by 180 degrees keeps its width",
       {"F", 0, 0, 1920, 1080, 2, 1, OutputReport::Logical{0, 0, 1920, 1080}},
       {"F", 0, 0, 1920, 1080, 1}},
      {"without xdg-output, wl_output's place and integer scale",
       {"G", 1280, 0, 2560, 1600, 0, 2, std::nullopt},
       {"G", 1280, 0, 1280, 800, 2}},
      {"xdg-output without a size counts as absent",
       {"H", 0, 0, 2560, 1600, 0, 2, OutputReport::Logical{5, 5, 0, 0}},
       {"H", 0, 0, 1280, 800, 2}},
      {"a scale of zero counts as one",
       {"I", 0, 0, 800, 600, 0, 0, std::nullopt},
       {"I", 0, 0, 800, 600, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(areaOf(c.report), c.area) << c.name;
}

}  // namespace
}  // namespace quintrel::wayland
