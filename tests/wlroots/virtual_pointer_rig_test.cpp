// The program's own virtual pointer against the sway rig's compositor: each position of the
// table lands on its output, at its physical pixel, a scaled output and an unscaled one alike, and
// a position off every output lands at the nearest edge; all the same after sway reloads its
// configuration. The probes log where clicks land in their
// output's logical pixels.
#include <gtest/gtest.h>

#include <thread>

#include "platform/wlroots/virtual_pointer.h"
#include "sway_e2e.h"

namespace quintrel::e2e {
namespace {

using VirtualPointerRigTest = SwayRigFixture;

// HEADLESS-1, the first output at 0,0, is the primary, as the program's Qt finds it there.
std::size_t firstOutputIsPrimary(const std::vector<wayland::OutputArea>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].name == "HEADLESS-1") return i;
  }
  return 0;
}

TEST_F(VirtualPointerRigTest, ClicksLandAtTheirPhysicalPixelsOnEachOutput) {
  const auto scaled = startProbe("HEADLESS-1");
  const auto unscaled = startProbe("HEADLESS-2");
  ASSERT_FALSE(HasFailure());
  bool lost = false;
  const auto pointer = wlroots::VirtualPointer::open(firstOutputIsPrimary, [&] { lost = true; });
  ASSERT_TRUE(pointer) << "sway offers its virtual pointer manager";

  struct Case {
    ScreenPoint position;
    MouseButton button;
    HelperRun* probe;
    ProbePress landing;  // in the output's logical pixels
  };
  const Case cases[] = {
      {{100, 200}, MouseButton::Left, scaled.get(), {1, 50, 100}},
      {{2046, 1534}, MouseButton::Right, scaled.get(), {3, 1023, 767}},
      {{kSecondOutputLeft + 300, 400}, MouseButton::Left, unscaled.get(), {1, 300, 400}},
      {{kSecondOutputLeft + 1023, 767}, MouseButton::Right, unscaled.get(), {3, 1023, 767}},
      // Off every output: at the nearest edge of the nearest one.
      {{kSecondOutputLeft + 5000, -40}, MouseButton::Left, unscaled.get(), {1, 1023, 0}},
      {{-10, 600}, MouseButton::Left, scaled.get(), {1, 0, 300}},
  };
  const auto clickAll = [&](const char* when) {
    for (const Case& c : cases) {
      pointer->setCursorPosition(c.position);
      pointer->click(c.button);
      EXPECT_EQ(nextProbePress(*c.probe, 5s), c.landing)
          << when << ": " << c.position.x << ", " << c.position.y;
      // The program's idea of the cursor is where it clicked.
      EXPECT_EQ(pointer->cursorPosition(), c.position);
    }
  };
  clickAll("at first");
  // sway forgets which output a pointer was made for when its configuration is reloaded, as a
  // user does after adding a bindsym.
  ASSERT_TRUE(swayCommand("reload"));
  std::this_thread::sleep_for(500ms);  // the outputs are configured anew, and the probes with them
  clickAll("after a reload of sway's configuration");
  EXPECT_FALSE(lost);
}

TEST(VirtualPointerTest, WithoutACompositorThereIsNoVirtualPointer) {
  const char* saved = std::getenv("WAYLAND_DISPLAY");
  const std::optional<std::string> previous =
      saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
  setenv("WAYLAND_DISPLAY", "quintrel-no-such-compositor", 1);
  const auto pointer = wlroots::VirtualPointer::open(nullptr, nullptr);
  if (previous) {
    setenv("WAYLAND_DISPLAY", previous->c_str(), 1);
  } else {
    unsetenv("WAYLAND_DISPLAY");
  }
  EXPECT_EQ(pointer, nullptr);
}

}  // namespace
}  // namespace quintrel::e2e
