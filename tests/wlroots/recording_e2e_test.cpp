// Recording on a tiling wlroots desktop, inside the sway rig: "鼠标记录开" covers each output with
// a capture surface (sway allows one full-screen window per output and puts every X11 window on
// the focused one, so under Xwayland the surfaces place themselves), also the output where a
// native Wayland window is full screen. A click on either output is noted at its physical
// position and goes no further; Esc ends recording; "添加到列表" makes rows of the lines, which
// the close saves. Both ways Qt runs there: native Wayland windows and X11 windows on Xwayland.
#include <csignal>
#include <thread>

#include "sway_e2e.h"

namespace quintrel::e2e {
namespace {

const std::string kRecordingOn = "已经开启[记录坐标]功能";
const std::string kRecordingOff = "已经关闭[记录坐标]功能";
constexpr const char* kEscape = "1";  // its evdev key code

class SwayRecordingTest : public SwayRigFixture,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(SwayRecordingTest, AClickOnEachOutputIsRecordedAtItsPhysicalPosition) {
  const auto probe = startProbe("HEADLESS-2");
  ASSERT_FALSE(HasFailure());
  test::writeBytes(folder_ / "hotkey.txt", "1|Shift + F5|50|100|" + test::kLeftClick + "|\r\n");
  const auto program = startProgram(GetParam());
  ASSERT_FALSE(HasFailure());

  ASSERT_TRUE(clickButton(396));  // "鼠标记录开"
  ASSERT_TRUE(logShows(kRecordingOn)) << log();
  ASSERT_TRUE(closeMessageBox());
  std::this_thread::sleep_for(1500ms);

  // HEADLESS-2 at 100 %, then HEADLESS-1 at 200 % (under the main window).
  ASSERT_TRUE(swayInput("click 1324 400 right"));
  ASSERT_TRUE(swayInput("click 50 700 left"));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(swayInput(std::string("keys ") + kEscape));
  if (!logShows(kRecordingOff)) {
    std::string probeSaw;  // where the keys went instead
    while (const auto line = probe->nextLine(200ms)) probeSaw += *line + "\n";
    FAIL() << log() << probeSaw;
  }
  ASSERT_TRUE(closeMessageBox());
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(clickButton(556));  // "添加到列表"
  std::this_thread::sleep_for(500ms);

  program->signal(SIGTERM);  // closes the window, which saves
  ASSERT_EQ(program->waitForExit(), 0);
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.txt"),
            "1|Shift + F5|50|100|" + test::kLeftClick + "|\r\n" + "2||2348|400|" +
                test::kRightClick + "|\r\n" + "3||100|1400|" + test::kLeftClick + "|\r\n");
  // The recorded click on the probe's output went no further.
  EXPECT_FALSE(nextProbePress(*probe, 500ms));
}

INSTANTIATE_TEST_SUITE_P(QtOnWaylandAndOnXwayland, SwayRecordingTest,
                         ::testing::Values("wayland", "xcb"));

}  // namespace
}  // namespace quintrel::e2e
