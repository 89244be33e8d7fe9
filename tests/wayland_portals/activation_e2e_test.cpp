// A later start of quintrel in the same folder brings the running program's window forward on a
// desktop that prevents focus stealing (KWin), with what the later start's launcher gave it: an
// xdg-activation token for a native Wayland window, a startup notification id with the launch's
// time for an X11 window on Xwayland. The launcher is a native window that has the focus and asks
// KWin for the token, as a launcher's window does; the focus leaving it shows the program's window
// came forward. Started from a terminal, without a token, a native Wayland window leaves the focus
// where it is.
#include <csignal>
#include <string>

#include "wayland_e2e.h"

namespace quintrel::e2e {
namespace {

// The desktop file name KWin binds a token to.
const std::string kAppId = "io.github.quintrel";

class LaterStartActivationTest : public WaylandRigFixture,
                                 public ::testing::WithParamInterface<const char*> {
 protected:
  // Gives the launcher's window the focus back with a click beside quintrel's window (which KWin
  // centres on the 1024 x 768 output); the token it was given for that focus.
  std::string focusLauncher() {
    EXPECT_TRUE(fakeInput("click 3 3 left"));
    const auto focused = launcher_->nextLine(10s);
    EXPECT_TRUE(focused && focused->rfind("focus in ", 0) == 0) << focused.value_or("no focus");
    return focused ? focused->substr(std::string("focus in ").size()) : std::string();
  }

  // A later start in the folder with its launcher's environment variable set (none for an
  // empty name); its exit status.
  std::optional<int> startAgain(const char* variable, const std::string& value) {
    test::ScopedEnvironment activation(variable != nullptr ? variable : "QUINTREL_UNUSED",
                                       variable != nullptr ? value.c_str() : nullptr);
    ProgramRun later(QUINTREL_PROGRAM, folder_.path(), errors_ / "later-log");
    return later.waitForExit(20s);
  }

  std::unique_ptr<HelperRun> launcher_;
};

TEST_P(LaterStartActivationTest, TheLaunchersActivationBringsTheRunningWindowForward) {
  const bool native = std::string(GetParam()) == "wayland";
  test::writeBytes(folder_ / "hotkey.txt", "");
  launcher_ = std::make_unique<HelperRun>(WAYLAND_TOKEN_WINDOW, std::vector<std::string>{kAppId});
  const auto ready = launcher_->nextLine(20s);
  ASSERT_TRUE(ready && ready->rfind("ready ", 0) == 0) << ready.value_or("no launcher window");

  const auto program = startProgram(GetParam());
  ASSERT_FALSE(HasFailure());
  // A new window takes the focus.
  ASSERT_EQ(launcher_->nextLine(20s), "focus out") << test::readBytes(errors_ / "log");

  const std::string token = focusLauncher();
  ASSERT_FALSE(HasFailure());
  // KWin lets an X11 window on Xwayland take the focus from a native window without asking for
  // a time; a native Wayland window needs a token. A refusal leaves KWin's token valid.
  if (native) {
    EXPECT_EQ(startAgain(nullptr, {}), 0) << test::readBytes(errors_ / "later-log");
    EXPECT_EQ(launcher_->nextLine(2s), std::nullopt) << "a start without a token took the focus";
    EXPECT_EQ(startAgain("XDG_ACTIVATION_TOKEN", token), 0)
        << test::readBytes(errors_ / "later-log");
  } else {
    const std::string startupId = "quintrel-test_TIME" + std::to_string(x_.serverTime());
    EXPECT_EQ(startAgain("DESKTOP_STARTUP_ID", startupId), 0)
        << test::readBytes(errors_ / "later-log");
  }
  EXPECT_EQ(launcher_->nextLine(10s), "focus out")
      << "the running program's window did not come forward: " << test::readBytes(errors_ / "log");

  program->signal(SIGTERM);
  EXPECT_EQ(program->waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(QtOnWaylandAndOnXwayland, LaterStartActivationTest,
                         ::testing::Values("wayland", "xcb"));

}  // namespace
}  // namespace quintrel::e2e
