// How long a hotkey takes to give its first click, on both kinds of Linux session, in one run:
//   - X11: the program grabs the key on an X server (Xvfb) and clicks with XTest;
//   - Wayland: in a KWin session (the Wayland test rig) the desktop fires the hotkey through the
//     global-shortcuts portal and the program clicks through the remote-desktop portal, once with
//     Qt on Xwayland and once with Qt native on Wayland (what the package's qt6-wayland gives);
//     the hotkey is Shift + F5, whose Shift the program releases through the portal before the
//     click (the user may still hold it), and natively once more F5 alone, with nothing to release.
// Each side: a one-row hotkey that clicks on a probe window, pressed once to warm up (on Wayland
// the remote-desktop session starts at the first click) and then 20 times. A press's latency runs
// from the moment its key events are sent to the moment the probe gets the click, both read from
// the system's monotonic clock. Prints the median and the maximum of each side and their ratio.
// On the Wayland sides the program traces its steps (QUINTREL_TRACE_PORTAL, see
// src/platform/wayland/portal_trace.h), and the figure is broken down by step: the desktop's
// hotkey signal reaching the program, the program's first remote-desktop call, the button press
// going out (after the answers the order of the calls needs), and the click reaching the probe.
// Where the desktop shows the cursor in its screen casts, the first move waits for its position
// (the program puts the pointer back there after the group): that read is shown apart.
//
// scripts/bench-hotkey-latency.sh builds it and starts both desktops; by hand, inside the rig:
//   QUINTREL_BENCH_X11_DISPLAY=:N hotkey_latency QUINTREL CLICK_PROBE WAYLAND_PROBE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "click_latency.h"
#include "e2e/main_window_layout.h"
#include "e2e/x11_session.h"
#include "fake_input_client.h"
#include "test_support.h"

using namespace quintrel;
using namespace quintrel::bench;
using namespace std::chrono_literals;

namespace {

std::optional<Latencies> x11Side(const char* program, const char* clickProbe,
                                 const std::string& display) {
  setenv("DISPLAY", display.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("XDG_SESSION_TYPE", "x11", 1);
  unsetenv("QT_QPA_PLATFORM");
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) {
    std::fprintf(stderr, "X11: no X server at %s\n", display.c_str());
    return std::nullopt;
  }
  e2e::HelperRun probe(clickProbe, {"0", "0", "300", "160", "--times"});
  if (probe.nextLine(5s) != "ready") return std::nullopt;
  test::TempFolder folder;
  test::writeBytes(folder / "hotkey.txt", "1|F9|5|5|" + test::kLeftClick + "|\r\n");
  e2e::ProgramRun run(program, folder.path());
  e2e::X11Session x;
  const auto window = x.waitForWindow(run.pid(), e2e::kMainTitle);
  if (!window || !clickApply(x, *window)) return std::nullopt;
  e2e::run("xdotool mousemove 700 700");
  std::this_thread::sleep_for(500ms);

  const KeyCode f9 = XKeysymToKeycode(connection, XK_F9);
  const Latencies latencies = measure(probe, [&] {
    const long long sent = nowMicroseconds();
    XTestFakeKeyEvent(connection, f9, True, CurrentTime);
    XTestFakeKeyEvent(connection, f9, False, CurrentTime);
    XFlush(connection);
    return sent;
  });
  XCloseDisplay(connection);
  return latencies;
}

// qtPlatform: "xcb", the program's window on Xwayland; "wayland", a native Wayland window.
// A hotkey of the Wayland side: its text in the list file and its keys (evdev codes).
struct WaylandHotkey {
  std::string text;
  std::vector<std::uint32_t> keys;
};

// The medians, in milliseconds, of each step of the presses, from the program's trace.
struct Steps {
  double toSignal = 0, toFirstCall = 0, toButton = 0, toClick = 0;
  // From the desktop's signal to the cursor's position read from the screen cast (or given up),
  // which the group's first move waits for; and how many presses read none.
  double toCursorRead = 0;
  int cursorUnseen = 0;
};

double medianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Steps stepsOf(const Latencies& latencies, const std::string& trace) {
  struct Traced {
    std::string step;
    long long at;
  };
  std::vector<Traced> traced;
  std::istringstream lines(trace);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string tag, step;
    long long at = 0;
    if (words >> tag >> step >> at && tag == "quintrel-trace") traced.push_back({step, at});
  }
  std::vector<double> toSignal, toFirstCall, toButton, toClick, toCursorRead;
  int cursorUnseen = 0;
  for (const Latencies::Moments& press : latencies.moments) {
    std::optional<long long> signal, firstCall, button;
    for (const Traced& step : traced) {
      if (step.at < press.sent || step.at > press.clicked) continue;
      if (step.step == "activated" && !signal) signal = step.at;
      if (signal && (step.step == "cursor:seen" || step.step == "cursor:unseen")) {
        toCursorRead.push_back(static_cast<double>(step.at - *signal) / 1000.0);
        cursorUnseen += step.step == "cursor:unseen" ? 1 : 0;
      }
      if (step.step.rfind("call:", 0) == 0 && signal && !firstCall) firstCall = step.at;
      if (step.step == "call:NotifyPointerButton" && !button) button = step.at;
    }
    if (!signal || !firstCall || !button) continue;
    toSignal.push_back(static_cast<double>(*signal - press.sent) / 1000.0);
    toFirstCall.push_back(static_cast<double>(*firstCall - *signal) / 1000.0);
    toButton.push_back(static_cast<double>(*button - *firstCall) / 1000.0);
    toClick.push_back(static_cast<double>(press.clicked - *button) / 1000.0);
  }
  return {medianOf(toSignal), medianOf(toFirstCall),  medianOf(toButton),
          medianOf(toClick),  medianOf(toCursorRead), cursorUnseen};
}

// The Wayland side's figures and the steps its presses took.
struct WaylandFigures {
  Latencies latencies;
  Steps steps;
};

std::optional<WaylandFigures> waylandSide(const char* program, const char* waylandProbe,
                                          const std::string& waylandDisplay,
                                          const std::string& xwayland, const char* qtPlatform,
                                          const WaylandHotkey& hotkey) {
  setenv("WAYLAND_DISPLAY", waylandDisplay.c_str(), 1);
  setenv("DISPLAY", xwayland.c_str(), 1);
  setenv("XDG_SESSION_TYPE", "wayland", 1);
  wayland_rig::FakeInputClient input;
  if (!input.keyboardReady()) {
    std::fprintf(stderr, "Wayland: %s\n", input.problem().c_str());
    return std::nullopt;
  }
  setenv("QT_QPA_PLATFORM", "wayland", 1);
  e2e::HelperRun probe(waylandProbe, {"--times"});
  const auto ready = probe.nextLine(20s);
  if (!ready || ready->rfind("ready", 0) != 0) return std::nullopt;
  test::TempFolder folder;
  test::writeBytes(folder / "hotkey.txt",
                   "1|" + hotkey.text + "|50|100|" + test::kLeftClick + "|\r\n");
  setenv("QT_QPA_PLATFORM", qtPlatform, 1);
  setenv("QUINTREL_TRACE_PORTAL", "1", 1);
  e2e::ProgramRun run(program, folder.path(), folder / "trace");
  unsetenv("QUINTREL_TRACE_PORTAL");
  if (std::string(qtPlatform) == "xcb") {
    // On Xwayland, where xdotool can press its button.
    e2e::X11Session x;
    const auto window = e2e::searchWindow(run.pid(), e2e::kMainTitle);
    if (!window || !clickApply(x, *window)) return std::nullopt;
    std::this_thread::sleep_for(2s);  // the desktop binds the hotkeys after the apply
  } else {
    // A native window cannot be found from outside: KWin centres it on the 1024 x 768 output.
    // Its button is pressed until a hotkey plays (the window may take a moment to show).
    bool played = false;
    for (int attempt = 0; attempt < 10 && !played; ++attempt) {
      std::this_thread::sleep_for(1s);
      input.click((1024 - 640) / 2 + 233 + 40, (768 - 429 + 1) / 2 + 16, BTN_LEFT);
      std::this_thread::sleep_for(2s);  // the desktop binds the hotkeys after the apply
      while (probe.nextLine(100ms)) {
      }
      input.sendKeys(hotkey.keys);
      played = nextClickTime(probe).has_value();
    }
    if (!played) return std::nullopt;
  }

  const Latencies latencies = measure(probe, [&] {
    const long long sent = nowMicroseconds();
    input.sendKeys(hotkey.keys);
    return sent;
  });
  return WaylandFigures{latencies, stepsOf(latencies, test::readBytes(folder / "trace"))};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: hotkey_latency QUINTREL CLICK_PROBE WAYLAND_PROBE\n");
    return 2;
  }
  const char* x11Display = std::getenv("QUINTREL_BENCH_X11_DISPLAY");
  const char* xwayland = std::getenv("DISPLAY");
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  if (x11Display == nullptr || xwayland == nullptr || waylandDisplay == nullptr) {
    std::fprintf(stderr,
                 "needs the Wayland test rig (WAYLAND_DISPLAY, DISPLAY of its Xwayland) and an X "
                 "server in QUINTREL_BENCH_X11_DISPLAY: run scripts/bench-hotkey-latency.sh\n");
    return 2;
  }
  // The X11 side changes the environment its programs inherit.
  const std::string waylandSession[] = {waylandDisplay, xwayland};
  const auto x11 = x11Side(argv[1], argv[2], x11Display);
  const WaylandHotkey shiftF5{"Shift + F5", {KEY_LEFTSHIFT, KEY_F5}};
  const WaylandHotkey f5{"F5", {KEY_F5}};
  const auto xwaylandSide =
      waylandSide(argv[1], argv[3], waylandSession[0], waylandSession[1], "xcb", shiftF5);
  const auto nativeSide =
      waylandSide(argv[1], argv[3], waylandSession[0], waylandSession[1], "wayland", shiftF5);
  const auto nativeWithoutModifier =
      waylandSide(argv[1], argv[3], waylandSession[0], waylandSession[1], "wayland", f5);
  std::printf("hotkey to first click, from the key sent to the click received:\n");
  if (x11) report("X11 (Xvfb: XGrabKey, XTest)", *x11);
  const std::pair<const char*, const std::optional<WaylandFigures>*> sides[] = {
      {"Wayland, Qt on Xwayland, Shift + F5", &xwaylandSide},
      {"Wayland, Qt native, Shift + F5", &nativeSide},
      {"Wayland, Qt native, F5 alone", &nativeWithoutModifier}};
  for (const auto& [name, side] : sides) {
    if (*side) report(name, (*side)->latencies);
  }
  for (const auto& [name, side] : sides) {
    if (x11 && *side && x11->median() > 0 && x11->max() > 0) {
      std::printf("  %s / X11: median %.1fx, max %.1fx\n", name,
                  (*side)->latencies.median() / x11->median(),
                  (*side)->latencies.max() / x11->max());
    }
  }
  std::printf(
      "steps on Wayland (medians, ms): key sent -> the desktop's signal in the program -> its "
      "first portal call -> the button press sent -> the click at the probe\n");
  for (const auto& [name, side] : sides) {
    if (!*side) continue;
    const Steps& steps = (*side)->steps;
    std::printf("  %-46s %5.2f -> %5.2f -> %5.2f -> %5.2f\n", name, steps.toSignal,
                steps.toFirstCall, steps.toButton, steps.toClick);
  }
  std::printf(
      "of which the cursor's read from the screen cast before the first move (medians, ms; from "
      "the desktop's signal):\n");
  for (const auto& [name, side] : sides) {
    if (!*side) continue;
    std::printf("  %-46s %5.2f (%d of %zu presses read no cursor)\n", name,
                (*side)->steps.toCursorRead, (*side)->steps.cursorUnseen,
                (*side)->latencies.moments.size());
  }
  return x11 && xwaylandSide && nativeSide && nativeWithoutModifier ? 0 : 1;
}
