// quintrel in a Wayland session, inside the Wayland test rig (a headless KWin with the desktop
// portals): applying the list binds its hotkeys through the desktop, a hotkey pressed while a
// native Wayland window has the focus plays its rows, and the clicks land on that window at the
// rows' positions. A hotkey that KWin keeps for itself is named as declined by the desktop.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "main_window_layout.h"
#include "test_support.h"
#include "x11_session.h"

namespace quintrel::e2e {
namespace {

// 左键单击, 右键单击 and 信息： in the list file's code page and in the program's log.
const std::string kLeft = "\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7";
const std::string kRight = "\xD3\xD2\xBC\xFC\xB5\xA5\xBB\xF7";
const std::string kMessageTitle = "信息：";

// The main window of process pid, waiting for it to map. KWin frames X11 windows on Wayland too,
// so the window is no child of the root: xdotool looks deeper.
std::optional<Window> mainWindowOf(pid_t pid) {
  std::optional<Window> found;
  const std::string command = "timeout 20 xdotool search --sync --onlyvisible --pid " +
                              std::to_string(pid) + " --name '^" + kMainTitle + "$' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
  unsigned long window = 0;
  if (output && std::fscanf(output.get(), "%lu", &window) == 1) found = window;
  return found;
}

class WaylandPortalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("QUINTREL_WAYLAND_RIG") == nullptr) {
      GTEST_SKIP() << "not inside the Wayland test rig (scripts/test-wayland.sh starts it)";
    }
    ASSERT_TRUE(x_.connected()) << "the rig's Xwayland";
  }

  test::TempFolder folder_;
  test::TempFolder errors_;
  X11Session x_;  // the rig's Xwayland, where quintrel's window is an X11 one for xdotool
};

TEST_F(WaylandPortalsTest, AHotkeyPlaysItsRowsOnANativeWaylandWindow) {
  // The probe is a native Wayland window over the whole output, with the keyboard focus.
  setenv("QT_QPA_PLATFORM", "wayland", 1);
  HelperRun probe(WAYLAND_PROBE, {});
  const auto ready = probe.nextLine(20s);
  ASSERT_TRUE(ready && ready->rfind("ready", 0) == 0) << ready.value_or("no answer");

  // The rows' positions lie outside quintrel's window, which KWin centres on the 1024 x 768
  // output. KWin holds Ctrl+F1 (its first desktop).
  test::writeBytes(folder_ / "hotkey.txt", "1|Shift + F5|50|100|" + kLeft + "|\r\n" +
                                               "2|Ctrl + F1|60|110|" + kLeft + "|\r\n" +
                                               "3|Shift + F5|900|700|" + kRight + "|\r\n");
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ProgramRun program(QUINTREL_PROGRAM, folder_.path(), errors_ / "log");
  const auto window = mainWindowOf(program.pid());
  ASSERT_TRUE(window) << test::readBytes(errors_ / "log");
  const auto [applyX, applyY] = x_.toRoot(*window, 233 + 40, 16);  // "应用热键列表"
  ASSERT_TRUE(run("xdotool mousemove " + std::to_string(applyX) + " " + std::to_string(applyY) +
                  " click 1"));

  // The desktop answers after the apply: the declined hotkey is named then.
  std::string log;
  EXPECT_TRUE(waitUntil([&] {
    log = test::readBytes(errors_ / "log");
    return log.find("quintrel: " + kMessageTitle) != std::string::npos;
  }));
  EXPECT_NE(log.find("Ctrl + F1：桌面拒绝了这个热键或改成了别的按键"), std::string::npos) << log;
  EXPECT_EQ(log.find("Shift + F5"), std::string::npos) << log;

  ASSERT_TRUE(run(std::string(WAYLAND_FAKE_INPUT) + " keys 42 63"));  // Shift + F5
  EXPECT_EQ(probe.nextLine(10s), "press 1 50 100");
  EXPECT_EQ(probe.nextLine(5s), "press 3 900 700");

  // The declined hotkey plays nothing (KWin switches to its first desktop, where it is).
  ASSERT_TRUE(run(std::string(WAYLAND_FAKE_INPUT) + " keys 29 59"));  // Ctrl + F1
  while (const auto line = probe.nextLine(2s)) {
    EXPECT_NE(line->rfind("press", 0), 0u) << *line;
  }
}

}  // namespace
}  // namespace quintrel::e2e
