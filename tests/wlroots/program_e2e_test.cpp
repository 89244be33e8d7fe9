// quintrel on a wlroots desktop, inside the sway rig (no portal; two outputs at 200 % and 100 %):
// the clicks of a hotkey go through the compositor's virtual pointer and land at the rows'
// positions on the output of each, on native Wayland windows and on X11 ones alike, also on an
// X11 window right after a Wayland one. Keys are bound there with sway's own bindsym, which runs
// `quintrel --play`: a key sent through the compositor plays the rows.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "sway_e2e.h"

namespace quintrel::e2e {
namespace {

using SwayProgramTest = SwayRigFixture;

// Whether the program knows `quintrel --play`: its --help succeeds. A program that does not know
// the option starts its window instead (offscreen, in a folder of its own), which the time limit
// ends. Asked once.
bool programPlaysFromTheCommandLine() {
  static const bool plays = [] {
    const test::TempFolder folder;
    const std::string command = "cd '" + folder.path().string() +
                                "' && QT_QPA_PLATFORM=offscreen timeout 3 " +
                                std::string(QUINTREL_PROGRAM) + " --help 2>&1";
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) return false;
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, output) != nullptr) text += buffer;
    const int status = pclose(output);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           text.find("--play") != std::string::npos;
  }();
  return plays;
}

// An X11 window on Xwayland at HEADLESS-1's logical 600, 550 (300 x 150), beside quintrel's.
std::unique_ptr<HelperRun> startX11Probe() {
  auto probe = std::make_unique<HelperRun>(CLICK_PROBE,
                                           std::vector<std::string>{"600", "550", "300", "150"});
  const auto ready = probe->nextLine(20s);
  EXPECT_TRUE(ready && *ready == "ready") << ready.value_or("no answer");
  return probe;
}

// On Xwayland a hotkey is an X11 key grab, which fires while an X11 window has the keys: here
// quintrel's own, clicked last. The rows lie on an X11 window and a Wayland one on two outputs of
// different scales; the last comes right after the Wayland window, where Xwayland would still place
// its pointer by the jump away from it.
TEST_F(SwayProgramTest, AHotkeysClicksLandOnX11AndWaylandWindowsOnEachOutput) {
  const auto waylandProbe = startProbe("HEADLESS-2");
  ASSERT_FALSE(HasFailure());
  test::writeBytes(folder_ / "hotkey.txt",
                   row(1, "Shift + F5", 1400, 1200, test::kLeftClick) +
                       row(2, "Shift + F5", kSecondOutputLeft + 300, 400, test::kRightClick) +
                       row(3, "Shift + F5", 1700, 1360, test::kLeftClick));
  const auto program = startProgram("xcb");
  ASSERT_FALSE(HasFailure());
  const auto x11Probe = startX11Probe();
  ASSERT_FALSE(HasFailure());

  ASSERT_TRUE(clickButton(233));  // "应用热键列表"
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(swayInput("keys 42 63"));  // Shift + F5
  EXPECT_EQ(nextProbePress(*x11Probe, 10s), (ProbePress{1, 700, 600})) << log();
  EXPECT_EQ(nextProbePress(*waylandProbe, 5s), (ProbePress{3, 300, 400}));
  EXPECT_EQ(nextProbePress(*x11Probe, 5s), (ProbePress{1, 850, 680}));
  // The desktop gives the pointer: no message says otherwise (the apply's own names the commands
  // to bind, this desktop having no shortcuts portal).
  EXPECT_EQ(log().find("控制鼠标"), std::string::npos) << log();
}

class SwayPlayTest : public SwayBindingFixture,
                     public ::testing::WithParamInterface<const char*> {};

// The way to give a hotkey a key on a desktop without the shortcuts portal: a bindsym of sway's
// configuration that runs `quintrel --play` in the list's folder, written as the README writes it.
TEST_P(SwayPlayTest, ABindsymRunningPlayClicksAtTheRowsPositionsOnANativeWindow) {
  if (!programPlaysFromTheCommandLine()) {
    GTEST_SKIP() << "this quintrel does not know --play yet (its --help fails)";
  }
  test::writeBytes(folder_ / "hotkey.txt",
                   row(1, "Ctrl + F1", kSecondOutputLeft + 50, 100, test::kLeftClick) +
                       row(2, "Ctrl + F1", kSecondOutputLeft + 900, 700, test::kRightClick));
  const auto program = startProgram(GetParam());
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(clickButton(233));  // "应用热键列表": --play plays the hotkeys of the last apply
  const auto probe = startProbe("HEADLESS-2");
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(bind(playBinding("Ctrl+F1", "Ctrl + F1")));

  ASSERT_TRUE(swayInput("keys 29 59"));  // Ctrl + F1
  EXPECT_EQ(nextProbePress(*probe, 10s), (ProbePress{1, 50, 100})) << log();
  EXPECT_EQ(nextProbePress(*probe, 5s), (ProbePress{3, 900, 700}));
}

INSTANTIATE_TEST_SUITE_P(QtOnWaylandAndOnXwayland, SwayPlayTest,
                         ::testing::Values("wayland", "xcb"));

}  // namespace
}  // namespace quintrel::e2e
