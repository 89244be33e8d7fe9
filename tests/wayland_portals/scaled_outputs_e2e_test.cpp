// quintrel on a Wayland desktop of two monitors at different scales: a 1024 x 768 panel at 200 %
// at the layout's origin (512 x 384 logical) and a 1024 x 768 monitor at 100 % right of it
// (scripts/test-wayland.sh sets that rig up with kscreen-doctor). The table counts physical
// pixels from the primary's top left, and the monitors sit side by side in physical pixels as
// on Windows: x 0-1023 is the panel, x 1024-2047 the monitor. A hotkey's clicks land on the
// monitor each row names, at its logical position there, and a click recorded on either monitor
// is written as those physical pixels.
#include <csignal>
#include <thread>

#include "wayland_e2e.h"

namespace quintrel::e2e {
namespace {

class ScaledOutputsTest : public WaylandRigFixture {
 protected:
  void SetUp() override {
    if (std::getenv("QUINTREL_SCALED_OUTPUTS_RIG") == nullptr) {
      GTEST_SKIP() << "not in the rig of two outputs at 200 % and 100 % (scripts/test-wayland.sh)";
    }
    WaylandRigFixture::SetUp();
  }
};

TEST_F(ScaledOutputsTest, EachRowsClickLandsOnItsMonitorAtItsScale) {
  const auto panel = startProbe(true, "Virtual-0");
  const auto monitor = startProbe(true, "Virtual-1");
  ASSERT_FALSE(HasFailure());

  // Positions outside quintrel's window, which KWin puts across the two monitors.
  test::writeBytes(folder_ / "hotkey.txt", "1|Shift + F5|100|50|" + test::kLeftClick + "|\r\n" +
                                               "2|Shift + F5|1400|300|" + test::kRightClick +
                                               "|\r\n");
  const auto program = startProgram("xcb");
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(clickButton(x_, *window_, 233));  // "应用热键列表"

  const auto first = pressUntilPlayed(*panel, "42 63");  // Shift + F5
  ASSERT_TRUE(first) << test::readBytes(errors_ / "log");
  EXPECT_EQ((std::vector<int>{first->button, first->x, first->y}), (std::vector<int>{1, 50, 25}));
  const auto second = nextPress(*monitor, 5s);
  ASSERT_TRUE(second) << test::readBytes(errors_ / "log");
  EXPECT_EQ((std::vector<int>{second->button, second->x, second->y}),
            (std::vector<int>{3, 376, 300}));
  EXPECT_EQ(test::readBytes(errors_ / "log").find("refused"), std::string::npos)
      << test::readBytes(errors_ / "log");
}

TEST_F(ScaledOutputsTest, ClicksRecordedOnEitherMonitorAreItsPhysicalPixels) {
  test::writeBytes(folder_ / "hotkey.txt", "");
  const auto program = startProgram("xcb");
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(clickButton(x_, *window_, 396));  // "鼠标记录开"
  ASSERT_TRUE(logShows("已经开启[记录坐标]功能")) << test::readBytes(errors_ / "log");
  ASSERT_TRUE(closeMessageBox());
  ASSERT_TRUE(searchWindow(program->pid(), "quintrel：正在记录鼠标点击"));
  std::this_thread::sleep_for(1500ms);

  ASSERT_TRUE(fakeInput("click 50 25 left"));     // the panel's logical pixels
  ASSERT_TRUE(fakeInput("click 888 300 right"));  // the monitor's, 376 right of its left edge
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(fakeInput("keys 1"));  // Esc
  ASSERT_TRUE(logShows("已经关闭[记录坐标]功能")) << test::readBytes(errors_ / "log");
  ASSERT_TRUE(closeMessageBox());
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(clickButton(x_, *window_, 556));  // "添加到列表"
  std::this_thread::sleep_for(500ms);
  program->signal(SIGTERM);  // closes the window, which saves
  ASSERT_EQ(program->waitForExit(), 0);
  EXPECT_EQ(
      test::readBytes(folder_ / "hotkey.txt"),
      "1||100|50|" + test::kLeftClick + "|\r\n" + "2||1400|300|" + test::kRightClick + "|\r\n")
      << test::readBytes(errors_ / "log");
}

}  // namespace
}  // namespace quintrel::e2e
