// The program's own reading of the compositor's monitors. Inside the Wayland test rig, KWin has
// one virtual output of 1024 x 768 at scale 1, and the reader must find exactly that.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/wayland/wayland_outputs.h"

namespace quintrel::wayland {
namespace {

TEST(WaylandOutputsTest, TheRigsCompositorHasOneUnscaledOutput) {
  if (std::getenv("QUINTREL_WAYLAND_RIG") == nullptr) {
    GTEST_SKIP() << "not inside the Wayland test rig (scripts/test-wayland.sh starts it)";
  }
  const auto outputs = readWaylandOutputs();
  ASSERT_TRUE(outputs.has_value());
  ASSERT_EQ(outputs->size(), 1u);
  const OutputArea& output = outputs->front();
  EXPECT_FALSE(output.name.empty());
  EXPECT_EQ(output, (OutputArea{output.name, 0, 0, 1024, 768, 1}));
}

TEST(WaylandOutputsTest, WithoutACompositorThereAreNoOutputs) {
  const char* saved = std::getenv("WAYLAND_DISPLAY");
  const std::optional<std::string> previous =
      saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
  setenv("WAYLAND_DISPLAY", "quintrel-no-such-compositor", 1);
  const auto outputs = readWaylandOutputs();
  if (previous) {
    setenv("WAYLAND_DISPLAY", previous->c_str(), 1);
  } else {
    unsetenv("WAYLAND_DISPLAY");
  }
  EXPECT_EQ(outputs, std::nullopt);
}

}  // namespace
}  // namespace quintrel::wayland
