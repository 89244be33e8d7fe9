// The program's main job under X: after "应用热键列表", a hotkey pressed anywhere clicks at its
// rows' positions in table order, with each row's button, about 200 ms apart, and the pointer
// comes back; "卸载所有热键" takes the hotkeys away. Hotkeys are keys as Windows names them: the
// number pad follows NumLock, a layout change keeps a hotkey on its key, and only the grabbed key
// presses count. The clicks are clean: a modifier of the hotkey that is still held delays them
// until it is let go. `quintrel --play` plays them as a press does. A probe window logs where the
// clicks land.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <thread>
#include <tuple>

#include "test_support.h"
#include "x11_session.h"

namespace quintrel::e2e {
namespace {

const std::string kMainTitle = "Quintrel V2.0 作者:Morvane";
const std::string kLeft = test::kLeftClick;
const std::string kMessageTitle = "信息：";

struct Press {
  unsigned button;
  int x;
  int y;
  unsigned long time;
  unsigned state;          // the modifier and button mask of the press
  long long received = 0;  // with the probe's --times: when it got the press (steady clock, µs)
};

class HotkeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.connected()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
  }

  // A probe window over a rectangle of the root (and its options), then quintrel with the list.
  void start(const std::string& listFile, const std::vector<std::string>& probe) {
    probe_ = std::make_unique<HelperRun>(CLICK_PROBE, probe);
    ASSERT_EQ(probe_->nextLine(5s), "ready");
    test::writeBytes(folder_ / "hotkey.txt", listFile);
    program_ =
        std::make_unique<ProgramRun>(QUINTREL_PROGRAM, folder_.path(), errors_.path() / "log");
    const auto window = x_.waitForWindow(program_->pid(), kMainTitle);
    ASSERT_TRUE(window);
    window_ = *window;
  }

  // Clicks a control of the main window at a point of its client area.
  void clickMainWindow(int x, int y) {
    const auto [rootX, rootY] = x_.toRoot(window_, x, y);
    ASSERT_TRUE(run("xdotool mousemove " + std::to_string(rootX) + " " + std::to_string(rootY) +
                    " click 1"));
    std::this_thread::sleep_for(300ms);
  }
  void applyList() { clickMainWindow(233 + 40, 16); }  // "应用热键列表"
  // Applying names the hotkey the probe holds in a message box; the box is closed again.
  void applyListAndCloseItsMessage() {
    applyList();
    const auto box = x_.waitForWindow(program_->pid(), kMessageTitle, 3s);
    ASSERT_TRUE(box) << "no message names the hotkey that did not register";
    // The program logs what its boxes say; the last line is this box.
    const std::string log = test::readBytes(errors_.path() / "log");
    const std::string text = log.substr(log.rfind("quintrel: " + kMessageTitle));
    EXPECT_NE(text.find("Alt + F2：已被其他程序占用"), std::string::npos) << text;
    EXPECT_EQ(text.find("Ctrl + F1"), std::string::npos) << text;
    x_.closeWindow(*box);
    // As a window manager would, the focus goes back to the main window (without one it would
    // fall to the root, and xdotool then sends even "key --window root" as a real key press).
    ASSERT_TRUE(run("xdotool windowfocus " + std::to_string(window_)));
    std::this_thread::sleep_for(300ms);
  }
  void removeHotkeys() { clickMainWindow(313 + 40, 16); }  // "卸载所有热键"

  // The presses the probe saw within timeout, stopping early once count arrived.
  std::vector<Press> presses(std::size_t count, std::chrono::milliseconds timeout) {
    std::vector<Press> seen;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (seen.size() < count) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      const auto line = probe_->nextLine(left);
      if (!line) break;
      Press press{};
      if (std::sscanf(line->c_str(), "press %u %d %d %lu %u %lld", &press.button, &press.x,
                      &press.y, &press.time, &press.state, &press.received) >= 5) {
        seen.push_back(press);
      }
    }
    return seen;
  }

  void expectCtrlF1Group(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(run("xdotool mousemove 700 700"));
    ASSERT_TRUE(run("xdotool key ctrl+F1"));
    const std::vector<Press> seen = presses(2, 3s);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].button, 1u);
    EXPECT_EQ(seen[0].x, 20);
    EXPECT_EQ(seen[0].y, 30);
    EXPECT_EQ(seen[1].button, 3u);
    EXPECT_EQ(seen[1].x, 60);
    EXPECT_EQ(seen[1].y, 70);
    // The pause after each click is 200 ms (server time, in milliseconds).
    EXPECT_GE(seen[1].time - seen[0].time, 190u);
    EXPECT_LT(seen[1].time - seen[0].time, 1000u);
    // The pointer comes back right after each click; the probe may see the click a moment before
    // the server has handled the move back.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(x_.pointer(), (std::pair<int, int>{700, 700}));
    std::this_thread::sleep_for(250ms);  // the wait after the last click
  }

  // Presses keys (xdotool's words) with the pointer away from the probe, then expects exactly
  // one click at (x, y).
  void expectClickAfter(const std::string& keys, int x, int y) {
    SCOPED_TRACE(keys);
    ASSERT_TRUE(run("xdotool mousemove 700 700 " + keys));
    const std::vector<Press> seen = presses(1, 3s);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ((std::pair{seen[0].x, seen[0].y}), (std::pair{x, y}));
    std::this_thread::sleep_for(300ms);  // the wait after the click
  }
  void expectNoClickAfter(const std::string& keys) {
    SCOPED_TRACE(keys);
    ASSERT_TRUE(run("xdotool mousemove 700 700 " + keys));
    EXPECT_TRUE(presses(1, 700ms).empty());
  }
  void setNumLock(bool on) {
    if (((x_.modifierState() & Mod2Mask) != 0) != on) {
      ASSERT_TRUE(run("xdotool key Num_Lock"));
    }
  }

  X11Session x_;
  test::TempFolder folder_;
  test::TempFolder errors_;
  std::unique_ptr<HelperRun> probe_;
  std::unique_ptr<ProgramRun> program_;
  Window window_ = 0;
};

// The keyboard layout the test found, put back however the test ends.
class KeyboardLayout {
 public:
  KeyboardLayout() {
    FILE* query = popen("setxkbmap -query", "r");
    if (query == nullptr) return;
    char line[256];
    while (std::fgets(line, sizeof line, query) != nullptr) {
      char value[200] = {};
      if (std::sscanf(line, "layout: %199s", value) == 1) layout_ = value;
      if (std::sscanf(line, "variant: %199s", value) == 1) variant_ = value;
    }
    pclose(query);
  }
  ~KeyboardLayout() {
    if (known()) run("setxkbmap -layout " + layout_ + " -variant '" + variant_ + "'");
  }
  bool known() const { return !layout_.empty(); }

 private:
  std::string layout_;
  std::string variant_;
};

TEST_F(HotkeysTest, AppliedHotkeysClickTheirRowsAndRemovedOnesDoNothing) {
  // The probe covers the top left corner and holds Alt+F2, as another program might.
  const std::string right = test::kRightClick;
  start("1|Ctrl + F1|20|30|" + kLeft + "|\r\n" + "2|Alt + F2|40|50|" + kLeft + "|\r\n" +
            "3|Ctrl + F1|60|70|" + right + "|\r\n" + "4|Alt + F3|80|90|" + kLeft + "|\r\n",
        {"0", "0", "300", "160", "--grab-alt-f2"});
  ASSERT_TRUE(run("xdotool key ctrl+F1"));
  EXPECT_TRUE(presses(1, 500ms).empty()) << "nothing is registered before the first apply";

  applyListAndCloseItsMessage();
  expectCtrlF1Group("after apply");

  // Only the grabbed key presses count: one that a client sends (XSendEvent) does not play.
  expectNoClickAfter("key --window " + std::to_string(x_.root()) + " ctrl+F1");

  // Alt+F2 is the probe's: quintrel was refused it, and its other hotkeys still work.
  expectNoClickAfter("key alt+F2");
  expectClickAfter("key alt+F3", 80, 90);

  ASSERT_TRUE(run("xdotool key Num_Lock"));
  expectCtrlF1Group("with NumLock on");
  ASSERT_TRUE(run("xdotool key Num_Lock"));

  removeHotkeys();
  expectNoClickAfter("key ctrl+F1");

  applyListAndCloseItsMessage();
  expectCtrlF1Group("after applying again");

  x_.closeWindow(window_);
  EXPECT_EQ(program_->waitForExit(), 0);
}

// `quintrel --play TEXT` plays a hotkey of the quintrel that runs for the folder's list file as a
// press of it plays, the one another program holds (quintrel could not grab it) too, and ends once
// the group has played; a text that is no applied hotkey there ends with 1 and one line saying
// which case it is, and so does a program that does not answer.
TEST_F(HotkeysTest, PlayCommandPlaysAppliedHotkeysAndSaysWhyNot) {
  const std::string right = test::kRightClick;
  start("1|Ctrl + F1|20|30|" + kLeft + "|\r\n" + "2|Alt + F2|40|50|" + kLeft + "|\r\n" +
            "3|Ctrl + F1|60|70|" + right + "|\r\n",
        {"0", "0", "300", "160", "--grab-alt-f2", "--times"});
  const auto play = [&](const std::string& text) {
    return runToEnd(QUINTREL_PROGRAM, folder_.path(), {"--play", text});
  };
  const auto expectFailure = [&](const std::string& text, const std::string& saying) {
    SCOPED_TRACE(text);
    const FinishedRun run = play(text);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(saying), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
    EXPECT_TRUE(presses(1, 500ms).empty());
  };
  expectFailure("Ctrl + F1", "press 应用热键列表 there first");

  applyListAndCloseItsMessage();
  ASSERT_TRUE(run("xdotool mousemove 700 700"));
  const FinishedRun played = play("ctrl+f1");
  const long long endedAt = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
  EXPECT_EQ(played.status, 0);
  EXPECT_EQ(played.err, "");
  const std::vector<Press> seen = presses(2, 3s);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ((std::tuple{seen[0].button, seen[0].x, seen[0].y}), (std::tuple{1u, 20, 30}));
  EXPECT_EQ((std::tuple{seen[1].button, seen[1].x, seen[1].y}), (std::tuple{3u, 60, 70}));
  EXPECT_GE(seen[1].time - seen[0].time, 190u);  // the pause after a click, as for a press
  EXPECT_LT(seen[1].received, endedAt) << "the command ended before its group had played";
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(x_.pointer(), (std::pair<int, int>{700, 700}));

  // The probe holds Alt+F2, so quintrel has no grab for it: the command plays it all the same.
  EXPECT_EQ(play("Alt + F2").status, 0);
  EXPECT_EQ(presses(1, 3s).size(), 1u);

  expectFailure("Ctrl + F9", "\"Ctrl + F9\" is no hotkey of the list applied in");
  expectFailure("Ctrl + F1|", "holds no \"|\"");
  expectFailure("", "the hotkey text is empty");

  program_->signal(SIGSTOP);
  expectFailure("Ctrl + F1", "did not answer within 5 seconds");
  program_->signal(SIGCONT);
  EXPECT_TRUE(presses(1, 700ms).empty()) << "it played for a command that had given up";

  removeHotkeys();
  expectFailure("Ctrl + F1", "they were unloaded with 卸载所有热键");

  x_.closeWindow(window_);
  EXPECT_EQ(program_->waitForExit(), 0);
}

TEST_F(HotkeysTest, NumberPadKeysFollowNumLockAsOnWindows) {
  start("1|Num 1|20|30|" + kLeft + "|\r\n2|End|40|50|" + kLeft + "|\r\n", {"0", "0", "300", "160"});
  applyList();
  setNumLock(false);
  // With NumLock off the pad's 1 is End: it plays End's row, never Num 1's.
  expectClickAfter("key KP_End", 40, 50);
  expectClickAfter("key End", 40, 50);
  setNumLock(true);
  expectClickAfter("key KP_End", 20, 30);  // the pad's 1, now Num 1
  expectClickAfter("key End", 40, 50);
  setNumLock(false);
}

TEST_F(HotkeysTest, HotkeysStayOnTheirKeysWhenTheLayoutChanges) {
  const KeyboardLayout original;
  ASSERT_TRUE(original.known()) << "setxkbmap (x11-xkb-utils) is needed";
  start("1|Ctrl + A|20|30|" + kLeft + "|\r\n", {"0", "0", "300", "160"});
  applyList();
  expectClickAfter("key ctrl+a", 20, 30);
  // A French keyboard has A where a US one has Q: the hotkey moves with the letter.
  ASSERT_TRUE(run("setxkbmap fr"));
  std::this_thread::sleep_for(300ms);
  expectClickAfter("key ctrl+a", 20, 30);
  // A Russian layout has no Latin letters: A is the key at A's place, as on Windows.
  ASSERT_TRUE(run("setxkbmap ru"));
  std::this_thread::sleep_for(300ms);
  expectClickAfter("key ctrl+Cyrillic_ef", 20, 30);
  removeHotkeys();
  applyList();
  expectClickAfter("key ctrl+Cyrillic_ef", 20, 30);
}

TEST_F(HotkeysTest, PositionsBeyondTheScreenClickAtItsEdge) {
  const auto [width, height] = x_.screenSize();
  // X carries positions in 16 bits: 65556 would arrive as 20.
  start("1|Ctrl + F1|65556|100000|" + kLeft + "|\r\n",
        {std::to_string(width - 100), std::to_string(height - 100), "100", "100"});
  applyList();
  expectClickAfter("key ctrl+F1", width - 1, height - 1);
}

// A list saved as UTF-8 by another editor: its click kinds read right (a row of another kind
// would not click), and the close writes it back as UTF-8.
TEST_F(HotkeysTest, Utf8ListPlaysItsRowsAndStaysUtf8) {
  const std::string list =
      "1|Ctrl + F1|20|30|左键单击|\r\n"
      "3|Ctrl + F1|60|70|右键单击|\r\n";
  ASSERT_NO_FATAL_FAILURE(start(list, {"0", "0", "300", "160"}));
  EXPECT_FALSE(x_.waitForWindow(program_->pid(), kMessageTitle, 300ms)) << "a message at start";
  applyList();
  expectCtrlF1Group("from a UTF-8 list");

  x_.closeWindow(window_);
  EXPECT_EQ(program_->waitForExit(), 0);
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.txt"), list);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "hotkey.original.txt"));
}

TEST_F(HotkeysTest, ClicksWaitForTheHeldCtrlAndReachTheProbeWithoutIt) {
  start("1|Ctrl + F1|20|30|" + kLeft + "|\r\n2|Ctrl + F1|60|70|" + kLeft + "|\r\n",
        {"0", "0", "300", "160"});
  applyList();
  ASSERT_TRUE(run("xdotool mousemove 700 700"));
  // The user lets go of Ctrl only some time after F1.
  ASSERT_TRUE(run("xdotool keydown ctrl key F1"));
  const std::vector<Press> whileHeld = presses(1, 400ms);
  ASSERT_TRUE(run("xdotool keyup ctrl"));
  EXPECT_TRUE(whileHeld.empty()) << "a click came while Ctrl was held";

  const std::vector<Press> seen = presses(2, 3s);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].x, 20);
  EXPECT_EQ(seen[1].x, 60);
  for (const Press& press : seen) EXPECT_EQ(press.state & ControlMask, 0u) << "a Ctrl-click";

  x_.closeWindow(window_);
  EXPECT_EQ(program_->waitForExit(), 0);
}

}  // namespace
}  // namespace quintrel::e2e
