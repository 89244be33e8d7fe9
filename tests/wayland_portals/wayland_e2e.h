// What the end-to-end tests of quintrel in the Wayland test rig share: the texts they look for,
// the way to find quintrel's window on the rig's Xwayland, and a fixture that runs only inside
// the rig (scripts/test-wayland.sh starts it).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "main_window_layout.h"
#include "test_support.h"
#include "x11_session.h"

namespace quintrel::e2e {

// The message boxes' title, in the program's log.
inline const std::string kMessageTitle = "信息：";

// The main window of process pid, waiting for it to map.
inline std::optional<Window> mainWindowOf(pid_t pid) { return searchWindow(pid, kMainTitle); }

// Presses keys (Linux evdev codes) or clicks through KWin, as the user's own keyboard and mouse.
inline bool fakeInput(const std::string& arguments) {
  return run(std::string(WAYLAND_FAKE_INPUT) + " " + arguments);
}

// A click that reached a probe started with times.
struct Press {
  int button = 0, x = 0, y = 0;
  long long microseconds = 0;  // when the probe got it
  std::string modifiers;       // the modifier keys it came with: "none", "ctrl+alt", ...
};

inline std::optional<Press> nextPress(HelperRun& probe, std::chrono::milliseconds timeout) {
  while (const auto line = probe.nextLine(timeout)) {
    Press press;
    char modifiers[64] = {};
    if (std::sscanf(line->c_str(), "press %d %d %d %lld %63s", &press.button, &press.x, &press.y,
                    &press.microseconds, modifiers) >= 4) {
      press.modifiers = modifiers;
      return press;
    }
  }
  return std::nullopt;
}

// Clicks the main window's button whose left edge is at left.
inline bool clickButton(X11Session& x, Window window, int left) {
  const auto [atX, atY] = x.toRoot(window, left + 40, 16);
  return run("xdotool mousemove " + std::to_string(atX) + " " + std::to_string(atY) + " click 1");
}

// Presses keys (evdev codes) until a click of theirs reaches the probe: the desktop binds an
// apply's hotkeys a moment after it, and tells of nothing when it binds them all.
inline std::optional<Press> pressUntilPlayed(HelperRun& probe, const std::string& keys) {
  std::optional<Press> press;
  waitUntil([&] {
    press = fakeInput("keys " + keys) ? nextPress(probe, 1s) : std::nullopt;
    return press.has_value();
  });
  return press;
}

class WaylandRigFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("QUINTREL_WAYLAND_RIG") == nullptr) {
      GTEST_SKIP() << "not inside the Wayland test rig (scripts/test-wayland.sh starts it)";
    }
    ASSERT_TRUE(x_.connected()) << "the rig's Xwayland";
  }

  // The native Wayland probe over the whole output (the one named, else the one KWin picks), with
  // the keyboard focus unless an output is named; with times, each press line tells the moment
  // it came (microseconds) and the modifier keys it carried; with moves, each move of the pointer
  // over it is a line "move X Y".
  std::unique_ptr<HelperRun> startProbe(bool times = false, const std::string& output = {},
                                        bool moves = false) {
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    std::vector<std::string> arguments;
    if (times) arguments.insert(arguments.end(), {"--times", "--modifiers"});
    if (moves) arguments.emplace_back("--moves");
    if (!output.empty()) arguments.insert(arguments.end(), {"--output", output});
    auto probe = std::make_unique<HelperRun>(WAYLAND_PROBE, arguments);
    const auto ready = probe->nextLine(20s);
    EXPECT_TRUE(ready && ready->rfind("ready", 0) == 0)
        << output << ": " << ready.value_or("no answer");
    return probe;
  }

  // Closes the message box the program shows. It lies over the middle of the main window, which
  // KWin centres on the 1024 x 768 output: a click there gives it the keys (KWin may leave them
  // where they were), and Enter closes it.
  bool closeMessageBox() {
    std::this_thread::sleep_for(500ms);
    return fakeInput("click 512 384 left") && fakeInput("keys 28");
  }

  // Runs quintrel in the test's folder with Qt on platform ("wayland": a native Wayland window;
  // "xcb": an X11 window on Xwayland, found there for the button positions).
  std::unique_ptr<ProgramRun> startProgram(const char* platform) {
    setenv("QT_QPA_PLATFORM", platform, 1);
    auto program = std::make_unique<ProgramRun>(QUINTREL_PROGRAM, folder_.path(), errors_ / "log");
    if (std::string(platform) == "xcb") {
      window_ = mainWindowOf(program->pid());
      EXPECT_TRUE(window_) << test::readBytes(errors_ / "log");
    }
    return program;
  }

  // A button of the main window's top row, by its left edge, on the desktop. A native Wayland
  // window cannot be found from outside: KWin centres it on the 1024 x 768 output.
  std::pair<int, int> button(int left) {
    if (window_) return x_.toRoot(*window_, left + 40, 16);
    return {(1024 - 640) / 2 + left + 40, (768 - 429 + 1) / 2 + 16};
  }
  bool click(std::pair<int, int> at) {
    return fakeInput("click " + std::to_string(at.first) + " " + std::to_string(at.second) +
                     " left");
  }

  // Whether the program's log has come to hold text.
  bool logShows(const std::string& text) {
    return waitUntil(
        [&] { return test::readBytes(errors_ / "log").find(text) != std::string::npos; });
  }

  test::TempFolder folder_;
  test::TempFolder errors_;
  X11Session x_;  // the rig's Xwayland, where quintrel's window is an X11 one for xdotool
  std::optional<Window> window_;  // the main window on Xwayland, when Qt runs there
};

}  // namespace quintrel::e2e
