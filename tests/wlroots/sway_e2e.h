// What the tests on the sway rig share (scripts/sway-session.sh, which scripts/test-wayland.sh
// starts): a fixture that runs only inside the rig, with the seat's keyboard and mouse, probes over
// the rig's outputs, keys and clicks through the compositor, and quintrel's main window placed
// where its buttons can be found.
//
// The rig's layout: HEADLESS-1 at 200 % (1024 x 768 in the layout, 2048 x 1536 physical) at 0,0
// and HEADLESS-2 at 100 % (1024 x 768) right of it. In the table's physical pixels HEADLESS-1 is
// x 0 to 2047 and HEADLESS-2 x 2048 to 3071.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "main_window_layout.h"
#include "test_support.h"
#include "x11_session.h"

namespace quintrel::e2e {

// Where HEADLESS-2 begins in the table's physical pixels.
constexpr int kSecondOutputLeft = 2048;
// The message boxes' title, in the program's log.
inline const std::string kMessageTitle = "信息：";
// Where the tests put quintrel's main window, in the layout: on HEADLESS-1.
constexpr int kMainWindowLeft = 100, kMainWindowTop = 100;

// Presses keys (Linux evdev codes) or clicks (at logical pixels of the layout) through the
// compositor, as the user's own keyboard and mouse.
inline bool swayInput(const std::string& arguments) {
  return run(std::string(WLR_FAKE_INPUT) + " " + arguments);
}

// A sway command (swaymsg), true when sway carried it out.
inline bool swayCommand(const std::string& command) {
  return run("swaymsg -q -- '" + command + "' 2>/dev/null");
}

// A row of a list file: number, hotkey, position in the table's pixels, kind of click.
inline std::string row(int number, const std::string& hotkey, int x, int y,
                       const std::string& kind) {
  return std::to_string(number) + "|" + hotkey + "|" + std::to_string(x) + "|" + std::to_string(y) +
         "|" + kind + "|\r\n";
}

// A click that reached a probe.
struct ProbePress {
  int button = 0, x = 0, y = 0;
  friend bool operator==(const ProbePress&, const ProbePress&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ProbePress& press) {
  return out << "press " << press.button << " " << press.x << " " << press.y;
}

inline std::optional<ProbePress> nextProbePress(HelperRun& probe,
                                                std::chrono::milliseconds timeout) {
  while (const auto line = probe.nextLine(timeout)) {
    ProbePress press;
    if (std::sscanf(line->c_str(), "press %d %d %d", &press.button, &press.x, &press.y) == 3) {
      return press;
    }
  }
  return std::nullopt;
}

class SwayRigFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("QUINTREL_SWAY_RIG") == nullptr) {
      GTEST_SKIP() << "not inside the sway rig (scripts/test-wayland.sh starts it)";
    }
    // A seat without devices gives its windows no pointer or keyboard: this one has a mouse and a
    // keyboard, as a desktop has.
    seatDevices_ =
        std::make_unique<HelperRun>(WLR_FAKE_INPUT, std::vector<std::string>{"hold"}, true);
    const auto ready = seatDevices_->nextLine(10s);
    ASSERT_TRUE(ready && *ready == "ready") << ready.value_or("no answer");
  }

  // Presses ("down") or releases ("up") a key (a Linux evdev code) of the seat's keyboard, the
  // user's own: a key held down stays down across other input until it is released.
  bool userKey(const std::string& state, int code) {
    if (!seatDevices_->writeLine(state + " " + std::to_string(code))) return false;
    const auto done = seatDevices_->nextLine(5s);
    return done && *done == "done";
  }

  // The native Wayland probe over the output named (HEADLESS-1, HEADLESS-2), ready without the
  // keyboard focus; with modifiers, each of its lines ends with the modifiers it came with.
  std::unique_ptr<HelperRun> startProbe(const std::string& output, bool modifiers = false) {
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    std::vector<std::string> arguments{"--output", output};
    if (modifiers) arguments.push_back("--modifiers");
    auto probe = std::make_unique<HelperRun>(WAYLAND_PROBE, arguments);
    const auto ready = probe->nextLine(20s);
    EXPECT_TRUE(ready && ready->rfind("ready", 0) == 0)
        << output << ": " << ready.value_or("no answer");
    return probe;
  }

  // Runs quintrel in the test's folder with Qt on platform ("wayland": a native Wayland window;
  // "xcb": an X11 window on Xwayland), its main window floating at kMainWindowLeft,
  // kMainWindowTop of HEADLESS-1 once it is there.
  std::unique_ptr<ProgramRun> startProgram(const std::string& platform) {
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    auto program = std::make_unique<ProgramRun>(QUINTREL_PROGRAM, folder_.path(), errors_ / "log");
    const std::string mainWindow = "[title=\"^Quintrel V2\\.0\"]";
    EXPECT_TRUE(waitUntil(
        [&] {
          return swayCommand(mainWindow + " floating enable, move absolute position " +
                             std::to_string(kMainWindowLeft) + " " +
                             std::to_string(kMainWindowTop));
        },
        20s))
        << test::readBytes(errors_ / "log");
    return program;
  }

  // Clicks the main window's button whose left edge is at left.
  bool clickButton(int left) {
    return swayInput("click " + std::to_string(kMainWindowLeft + left + 40) + " " +
                     std::to_string(kMainWindowTop + 16) + " left");
  }

  // Closes the program's message box: gives it the keys (sway may leave them with another window)
  // and presses Enter.
  bool closeMessageBox() {
    const std::string box = "[title=\"^" + kMessageTitle + "$\"]";
    return waitUntil([&] { return swayCommand(box + " focus"); }) && swayInput("keys 28");
  }

  // Whether the program's log has come to hold text.
  bool logShows(const std::string& text) {
    return waitUntil(
        [&] { return test::readBytes(errors_ / "log").find(text) != std::string::npos; });
  }
  std::string log() { return test::readBytes(errors_ / "log"); }

  test::TempFolder folder_;
  test::TempFolder errors_;
  std::unique_ptr<HelperRun> seatDevices_;
};

// Tests that bind keys as a user does in a sway configuration; the bindings go with the test.
class SwayBindingFixture : public SwayRigFixture {
 protected:
  // Writes lines into the configuration's bindings and has sway take them (`swaymsg reload`).
  bool bind(const std::string& lines) {
    const char* rig = std::getenv("QUINTREL_SWAY_RIG");
    test::writeBytes(std::filesystem::path(rig) / "bindings.conf", lines);
    if (!swayCommand("reload")) return false;
    std::this_thread::sleep_for(500ms);  // the outputs are configured anew, and the windows
    return true;
  }
  // The line of a bindsym of keys (sway's names) that runs `quintrel --play text` in the list's
  // folder, written as the README writes it.
  std::string playBinding(const std::string& keys, const std::string& text) {
    return "bindsym " + keys + " exec sh -c 'cd " + folder_.path().string() + " && " +
           QUINTREL_PROGRAM + " --play \"" + text + "\"'\n";
  }
  void TearDown() override {
    if (std::getenv("QUINTREL_SWAY_RIG") != nullptr) bind("");
  }
};

}  // namespace quintrel::e2e
