// quintrel on sway, whose bindsym runs `quintrel --play` while the hotkey's keys are still down: a
// user who still holds the hotkey's Ctrl when its clicks come makes no Ctrl-click (a Ctrl-click
// opens a link in a new tab), and the Ctrl still held counts again for the next key the user
// presses on the same keyboard.
#include <memory>
#include <optional>
#include <string>

#include "sway_e2e.h"

namespace quintrel::e2e {
namespace {

using SwayHeldModifiersTest = SwayBindingFixture;

constexpr int kLeftCtrl = 29, kF1 = 59, kA = 30;

// The probe's next line that begins with prefix ("press ", "key "), the others passed over.
std::optional<std::string> nextLineOf(HelperRun& probe, const std::string& prefix,
                                      std::chrono::milliseconds timeout) {
  while (const auto line = probe.nextLine(timeout)) {
    if (line->rfind(prefix, 0) == 0) return line;
  }
  return std::nullopt;
}

TEST_F(SwayHeldModifiersTest, AHotkeysClicksComeWithoutTheCtrlStillHeldWhichCountsForTheNextKey) {
  test::writeBytes(folder_ / "hotkey.txt",
                   row(1, "Ctrl + F1", kSecondOutputLeft + 50, 100, test::kLeftClick) +
                       row(2, "Ctrl + F1", kSecondOutputLeft + 900, 700, test::kRightClick));
  const auto program = startProgram("wayland");
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(clickButton(233));  // "应用热键列表": --play plays the hotkeys of the last apply
  // Its message names the commands to bind: the apply is in force.
  ASSERT_TRUE(logShows("--play")) << log();
  const auto probe = startProbe("HEADLESS-2", true);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(bind(playBinding("Ctrl+F1", "Ctrl + F1")));
  // The seat tells its modifiers only to the window with the keys, as the browser of a user who
  // clicks links has them.
  ASSERT_TRUE(waitUntil([&] { return swayCommand("[title=\"^wayland probe$\"] focus"); }));

  // Ctrl stays down through the group, as a hand that has not left it yet.
  ASSERT_TRUE(userKey("down", kLeftCtrl));
  ASSERT_TRUE(userKey("down", kF1));
  ASSERT_TRUE(userKey("up", kF1));
  EXPECT_EQ(nextLineOf(*probe, "press ", 10s), "press 1 50 100 none") << log();
  EXPECT_EQ(nextLineOf(*probe, "press ", 5s), "press 3 900 700 none");

  ASSERT_TRUE(userKey("down", kA));
  EXPECT_EQ(nextLineOf(*probe, "key ", 5s), "key " + std::to_string(kA) + " ctrl");
  ASSERT_TRUE(userKey("up", kA));
  ASSERT_TRUE(userKey("up", kLeftCtrl));
}

}  // namespace
}  // namespace quintrel::e2e
