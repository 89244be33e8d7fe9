// quintrel in a Wayland session, inside the Wayland test rig (a headless KWin with the desktop
// portals): applying the list binds its hotkeys through the desktop, a hotkey pressed while a
// native Wayland window has the focus plays its rows, and the clicks land on that window at the
// rows' positions, 200 ms apart. A hotkey that KWin keeps for itself is named as left without a
// key by the desktop, and plays nothing; "卸载所有热键" stops the others. Both ways Qt runs in such
// a session: a native Wayland window (what the package's recommended Qt Wayland platform gives)
// and an X11 window on Xwayland. A second run of the program (a new portal session) binds the
// same hotkeys again, and one that swaps a hotkey for another binds the new one, and the old one
// plays no more.
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "wayland_e2e.h"

namespace quintrel::e2e {
namespace {

class WaylandPortalsTest : public WaylandRigFixture,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(WaylandPortalsTest, AHotkeyPlaysItsRowsOnANativeWaylandWindow) {
  const auto probe = startProbe(true);
  ASSERT_FALSE(HasFailure());

  // The rows' positions lie outside quintrel's window, which KWin centres on the 1024 x 768
  // output. KWin holds Ctrl+F1 (its first desktop).
  test::writeBytes(folder_ / "hotkey.txt", "1|Shift + F5|50|100|" + test::kLeftClick + "|\r\n" +
                                               "2|Ctrl + F1|60|110|" + test::kLeftClick + "|\r\n" +
                                               "3|Shift + F5|900|700|" + test::kRightClick +
                                               "|\r\n");
  const auto program = startProgram(GetParam());
  ASSERT_FALSE(HasFailure());

  // "应用热键列表", once the window is there to take the click. The desktop answers after the
  // apply: the declined hotkey is named then.
  std::string log;
  bool answered = false;
  for (int attempt = 0; attempt < 15 && !answered; ++attempt) {
    ASSERT_TRUE(click(button(233)));
    answered = waitUntil(
        [&] {
          log = test::readBytes(errors_ / "log");
          return log.find("quintrel: " + kMessageTitle) != std::string::npos;
        },
        2s);
  }
  EXPECT_TRUE(answered) << log;
  EXPECT_NE(log.find("Ctrl + F1：桌面没有给这个热键分配按键"), std::string::npos) << log;
  EXPECT_EQ(log.find("Shift + F5"), std::string::npos) << log;
  ASSERT_TRUE(closeMessageBox());
  // Clicks on the button before the window was there reached the probe beneath.
  while (probe->nextLine(300ms)) {
  }

  ASSERT_TRUE(fakeInput("keys 42 63"));  // Shift + F5
  const auto first = nextPress(*probe, 10s);
  const auto second = nextPress(*probe, 5s);
  ASSERT_TRUE(first && second);
  EXPECT_EQ((std::vector<int>{first->button, first->x, first->y}), (std::vector<int>{1, 50, 100}));
  EXPECT_EQ((std::vector<int>{second->button, second->x, second->y}),
            (std::vector<int>{3, 900, 700}));
  // The pause after each click is 200 ms; each click then travels over D-Bus, the portal and
  // KWin, which may hold one back a little longer than the other.
  EXPECT_GE(second->microseconds - first->microseconds, 150'000);

  // The declined hotkey plays nothing (KWin switches to its first desktop, where it is).
  ASSERT_TRUE(fakeInput("keys 29 59"));  // Ctrl + F1
  EXPECT_FALSE(nextPress(*probe, 2s));

  // "卸载所有热键": the hotkey that played plays no more. The clicks have raised the probe over
  // the main window: the X11 one is clicked on Xwayland directly; a native Wayland window cannot
  // be raised from outside, and there the program's end takes its hotkeys with it.
  if (window_) {
    ASSERT_TRUE(clickButton(x_, *window_, 313));
  } else {
    program->signal(SIGTERM);
    ASSERT_EQ(program->waitForExit(), 0);
  }
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(fakeInput("keys 42 63"));
  EXPECT_FALSE(nextPress(*probe, 2s));
}

INSTANTIATE_TEST_SUITE_P(QtOnWaylandAndOnXwayland, WaylandPortalsTest,
                         ::testing::Values("wayland", "xcb"));

using WaylandPortalRunsTest = WaylandRigFixture;

// Runs quintrel on a list of one row at 50, 100 with hotkey (its text) and applies it; true once
// keys (evdev codes) play the row on the probe. The program is closed after.
bool runPlays(X11Session& x, const test::TempFolder& folder, const std::filesystem::path& log,
              HelperRun& probe, const std::string& hotkey, const std::string& keys) {
  test::writeBytes(folder / "hotkey.txt", "1|" + hotkey + "|50|100|" + test::kLeftClick + "|\r\n");
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ProgramRun program(QUINTREL_PROGRAM, folder.path(), log);
  const auto window = mainWindowOf(program.pid());
  if (!window || !clickButton(x, *window, 233)) return false;  // "应用热键列表"
  const auto press = pressUntilPlayed(probe, keys);
  x.closeWindow(*window);
  EXPECT_EQ(program.waitForExit(), 0) << hotkey;
  return press && press->button == 1 && press->x == 50 && press->y == 100;
}

TEST_F(WaylandPortalRunsTest, ASecondRunBindsTheSameHotkeysAgain) {
  const auto probe = startProbe(true);
  ASSERT_FALSE(HasFailure());
  for (const char* which : {"first", "second"}) {
    EXPECT_TRUE(runPlays(x_, folder_, errors_ / "log", *probe, "Shift + F5", "42 63"))
        << which << " run: " << test::readBytes(errors_ / "log");
  }
}

// The desktop keeps the shortcuts of the last run under the program's name; a new session may
// list them (Plasma 6 does) though this run asks for others.
TEST_F(WaylandPortalRunsTest, ARunThatSwapsAHotkeyBindsTheNewOneAndTheOldPlaysNoMore) {
  const auto probe = startProbe(true);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(runPlays(x_, folder_, errors_ / "log", *probe, "Shift + F5", "42 63"))
      << test::readBytes(errors_ / "log");
  test::writeBytes(folder_ / "hotkey.txt", "1|Shift + F6|50|100|" + test::kLeftClick + "|\r\n");
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ProgramRun program(QUINTREL_PROGRAM, folder_.path(), errors_ / "log");
  const auto window = mainWindowOf(program.pid());
  ASSERT_TRUE(window) << test::readBytes(errors_ / "log");
  ASSERT_TRUE(clickButton(x_, *window, 233));  // "应用热键列表"
  ASSERT_TRUE(pressUntilPlayed(*probe, "42 64")) << test::readBytes(errors_ / "log");  // Shift+F6
  ASSERT_TRUE(fakeInput("keys 42 63"));  // the old Shift + F5 plays no more
  EXPECT_FALSE(nextPress(*probe, 2s));
  EXPECT_EQ(test::readBytes(errors_ / "log").find(kMessageTitle), std::string::npos)
      << test::readBytes(errors_ / "log");
}

// Wayland tells no program whether the user still holds a hotkey's modifiers, and KDE says the
// shortcut is released as soon as its key is: the clicks of a hotkey whose Ctrl and Alt stay down
// 0.4 s after K come without them all the same, as plain clicks.
TEST_F(WaylandPortalRunsTest, ClicksOfAHotkeyWhoseModifiersAreStillHeldComeWithoutThem) {
  const auto probe = startProbe(true);
  ASSERT_FALSE(HasFailure());
  test::writeBytes(folder_ / "hotkey.txt", "1|Ctrl + Alt + K|50|100|" + test::kLeftClick +
                                               "|\r\n2|Ctrl + Alt + K|300|300|" + test::kLeftClick +
                                               "|\r\n");
  const auto program = startProgram("xcb");
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(clickButton(x_, *window_, 233));  // "应用热键列表"
  std::optional<Press> first;
  // The desktop binds the hotkey a moment after the apply.
  for (int attempt = 0; attempt < 10 && !first; ++attempt) {
    ASSERT_TRUE(fakeInput("chord 400 29 56 37"));  // Ctrl + Alt + K, Ctrl and Alt held 0.4 s
    first = nextPress(*probe, 1s);
  }
  const auto second = nextPress(*probe, 5s);
  ASSERT_TRUE(first && second) << test::readBytes(errors_ / "log");
  EXPECT_EQ((std::vector<std::string>{first->modifiers, second->modifiers}),
            (std::vector<std::string>{"none", "none"}));
}

// Whether the line comes from the helper before it stays silent for timeout.
bool lineComes(HelperRun& helper, const std::string& wanted, std::chrono::milliseconds timeout) {
  while (const auto line = helper.nextLine(timeout)) {
    if (*line == wanted) return true;
  }
  return false;
}

// Wayland tells no program where the pointer is; KWin shows it in the session's screen casts. A
// hotkey's clicks leave the pointer where the user had it, as on X11: the group's last move goes
// back there.
TEST_F(WaylandPortalRunsTest, AfterAHotkeysClicksThePointerIsBackWhereTheUserLeftIt) {
  const auto probe = startProbe(true, {}, true);
  ASSERT_FALSE(HasFailure());
  test::writeBytes(folder_ / "hotkey.txt", "1|Shift + F5|50|100|" + test::kLeftClick + "|\r\n" +
                                               "2|Shift + F5|900|700|" + test::kLeftClick +
                                               "|\r\n");
  const auto program = startProgram("xcb");
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(clickButton(x_, *window_, 233));  // "应用热键列表"
  // Once a group has played, the desktop has bound the hotkey and the session is up; its clicks
  // raise the probe over the main window.
  ASSERT_TRUE(pressUntilPlayed(*probe, "42 63")) << test::readBytes(errors_ / "log");
  ASSERT_TRUE(nextPress(*probe, 5s));

  // Beside the main window, which KWin centres on the output: the probe sees the pointer there.
  for (const auto& [x, y] : {std::pair{100, 650}, std::pair{1000, 20}}) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    SCOPED_TRACE(at);
    ASSERT_TRUE(fakeInput("move " + at));
    ASSERT_TRUE(lineComes(*probe, "move " + at, 5s)) << "the user's move did not reach the probe";
    ASSERT_TRUE(fakeInput("keys 42 63"));  // Shift + F5
    const auto first = nextPress(*probe, 5s);
    const auto second = nextPress(*probe, 5s);
    ASSERT_TRUE(first && second) << test::readBytes(errors_ / "log");
    EXPECT_EQ((std::vector<int>{first->x, first->y, second->x, second->y}),
              (std::vector<int>{50, 100, 900, 700}));
    EXPECT_TRUE(lineComes(*probe, "move " + at, 5s))
        << "the pointer stayed where it clicked: " << test::readBytes(errors_ / "log");
  }
}

// A Wayland desktop that gives no program the pointer: KWin has no wlroots virtual pointer, and
// here the program's portal is out of reach. The first click of a hotkey (an X11 grab then) says
// so in a message box instead of an X11 click that would reach no Wayland window; the later ones
// are dropped without another box.
TEST_F(WaylandPortalRunsTest, WithoutTheRemoteDesktopPortalOrAVirtualPointerTheFirstClickSaysSo) {
  const auto probe = startProbe(true);
  ASSERT_FALSE(HasFailure());
  test::writeBytes(folder_ / "hotkey.txt", "1|Shift + F5|50|100|" + test::kLeftClick + "|\r\n" +
                                               "2|Shift + F5|900|700|" + test::kLeftClick +
                                               "|\r\n");
  const std::string bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder_.path().string() + "/no-bus").c_str(),
         1);
  const auto program = startProgram("xcb");
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
  ASSERT_FALSE(HasFailure());
  while (probe->nextLine(300ms)) {
  }

  // "应用热键列表" gives the X11 window the keys; a hotkey then plays while it has them.
  ASSERT_TRUE(click(button(233)));
  std::this_thread::sleep_for(1s);
  const std::string noPointer = "这个桌面既没有远程桌面门户，也没有 wlroots 的虚拟指针";
  ASSERT_TRUE(fakeInput("keys 42 63"));  // Shift + F5
  EXPECT_TRUE(logShows("quintrel: " + kMessageTitle + " " + noPointer))
      << test::readBytes(errors_ / "log");
  ASSERT_TRUE(fakeInput("keys 42 63"));
  std::this_thread::sleep_for(1500ms);
  const std::string log = test::readBytes(errors_ / "log");
  EXPECT_EQ(log.find(noPointer), log.rfind(noPointer)) << log;
  EXPECT_FALSE(nextPress(*probe, 500ms));
}

}  // namespace
}  // namespace quintrel::e2e
