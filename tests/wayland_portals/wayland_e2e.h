// What the end-to-end tests of quintrel in the Wayland test rig share: the texts they look for,
// the way to find quintrel's window on the rig's Xwayland, and a fixture that runs only inside
// the rig (scripts/test-wayland.sh starts it).
#pragma once

#include <gtest/gtest.h>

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

class WaylandRigFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("QUINTREL_WAYLAND_RIG") == nullptr) {
      GTEST_SKIP() << "not inside the Wayland test rig (scripts/test-wayland.sh starts it)";
    }
    ASSERT_TRUE(x_.connected()) << "the rig's Xwayland";
  }

  // The native Wayland probe over the whole output, with the keyboard focus; with times, each
  // press line ends with the moment it came (microseconds).
  std::unique_ptr<HelperRun> startProbe(bool times = false) {
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    auto probe = std::make_unique<HelperRun>(
        WAYLAND_PROBE, times ? std::vector<std::string>{"--times"} : std::vector<std::string>{});
    const auto ready = probe->nextLine(20s);
    EXPECT_TRUE(ready && ready->rfind("ready", 0) == 0) << ready.value_or("no answer");
    return probe;
  }

  // Closes the message box the program shows. It lies over the middle of the main window, which
  // KWin centres on the 1024 x 768 output: a click there gives it the keys (KWin may leave them
  // where they were), and Enter closes it.
  bool closeMessageBox() {
    std::this_thread::sleep_for(500ms);
    return fakeInput("click 512 384 left") && fakeInput("keys 28");
  }

  // Whether the program's log has come to hold text.
  bool logShows(const std::string& text) {
    return waitUntil(
        [&] { return test::readBytes(errors_ / "log").find(text) != std::string::npos; });
  }

  test::TempFolder folder_;
  test::TempFolder errors_;
  X11Session x_;  // the rig's Xwayland, where quintrel's window is an X11 one for xdotool
};

}  // namespace quintrel::e2e
