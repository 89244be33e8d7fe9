// quintrel in a Wayland session, inside the Wayland test rig (a headless KWin with the desktop
// portals): applying the list binds its hotkeys through the desktop, a hotkey pressed while a
// native Wayland window has the focus plays its rows, and the clicks land on that window at the
// rows' positions. A hotkey that KWin keeps for itself is named as declined by the desktop.
#include "wayland_e2e.h"

namespace quintrel::e2e {
namespace {

using WaylandPortalsTest = WaylandRigFixture;

TEST_F(WaylandPortalsTest, AHotkeyPlaysItsRowsOnANativeWaylandWindow) {
  const auto probe = startProbe();
  ASSERT_FALSE(HasFailure());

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

  ASSERT_TRUE(fakeInput("keys 42 63"));  // Shift + F5
  EXPECT_EQ(probe->nextLine(10s), "press 1 50 100");
  EXPECT_EQ(probe->nextLine(5s), "press 3 900 700");

  // The declined hotkey plays nothing (KWin switches to its first desktop, where it is).
  ASSERT_TRUE(fakeInput("keys 29 59"));  // Ctrl + F1
  while (const auto line = probe->nextLine(2s)) {
    EXPECT_NE(line->rfind("press", 0), 0u) << *line;
  }
}

}  // namespace
}  // namespace quintrel::e2e
