// Recording in a Wayland session, inside the Wayland test rig: the desktop shows no program the
// clicks on other windows, so "鼠标记录开" covers the screen with capture surfaces. A click on the
// native Wayland window beneath is noted at its position and goes no further; Esc ends recording
// with the message of "鼠标记录关"; "添加到列表" makes rows of the lines, which the close saves.
// Both ways Qt runs in such a session: native Wayland windows and X11 windows on Xwayland.
#include <csignal>
#include <thread>

#include "wayland_e2e.h"

namespace quintrel::e2e {
namespace {

const std::string kRecordingOn = "已经开启[记录坐标]功能";
const std::string kRecordingOff = "已经关闭[记录坐标]功能";
constexpr const char* kEscape = "1";  // its evdev key code
const std::string kSurfaceTitle = "quintrel：正在记录鼠标点击";

class WaylandRecordingTest : public WaylandRigFixture,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(WaylandRecordingTest, ClicksOnAnotherWindowAreRecordedAndEscEndsRecording) {
  const auto probe = startProbe();
  ASSERT_FALSE(HasFailure());
  test::writeBytes(folder_ / "hotkey.txt", "1|Shift + F5|50|100|" + test::kLeftClick + "|\r\n");
  const auto program = startProgram(GetParam());
  ASSERT_FALSE(HasFailure());

  // "鼠标记录开", once the window is there to take the click.
  bool on = false;
  for (int attempt = 0; attempt < 15 && !on; ++attempt) {
    ASSERT_TRUE(click(button(396)));
    on = waitUntil(
        [&] { return test::readBytes(errors_ / "log").find(kRecordingOn) != std::string::npos; },
        1s);
  }
  ASSERT_TRUE(on) << test::readBytes(errors_ / "log");
  ASSERT_TRUE(closeMessageBox());
  // On Xwayland the surfaces are X11 windows: clicks wait until one is mapped (a busy machine may
  // take seconds); KWin then raises it and gives it the keys.
  if (window_) {
    ASSERT_TRUE(searchWindow(program->pid(), kSurfaceTitle)) << test::readBytes(errors_ / "log");
  }
  std::this_thread::sleep_for(1500ms);
  std::string probeSaw;  // the clicks made before the window was there, keys that missed it
  while (const auto line = probe->nextLine(200ms)) probeSaw += *line + "\n";

  ASSERT_TRUE(fakeInput("click 50 100 left"));
  ASSERT_TRUE(fakeInput("click 900 700 right"));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(fakeInput(std::string("keys ") + kEscape));
  ASSERT_TRUE(logShows(kRecordingOff)) << test::readBytes(errors_ / "log") << probeSaw;
  ASSERT_TRUE(closeMessageBox());
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(click(button(556)));  // "添加到列表"
  std::this_thread::sleep_for(500ms);

  program->signal(SIGTERM);  // closes the window, which saves
  ASSERT_EQ(program->waitForExit(), 0);
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.txt"),
            "1|Shift + F5|50|100|" + test::kLeftClick + "|\r\n" + "2||50|100|" + test::kLeftClick +
                "|\r\n" + "3||900|700|" + test::kRightClick + "|\r\n");
  // The recorded clicks went no further.
  while (const auto line = probe->nextLine(500ms)) {
    EXPECT_NE(line->rfind("press", 0), 0u) << *line;
  }
}

INSTANTIATE_TEST_SUITE_P(QtOnWaylandAndOnXwayland, WaylandRecordingTest,
                         ::testing::Values("wayland", "xcb"));

}  // namespace
}  // namespace quintrel::e2e
