// How long quintrel takes from its start to its main window on the screen, in one run:
//   - an X11 session;
//   - a Wayland session whose desktop portal answers at once, after 5 s, or never.
// Qt runs on an X server (Xvfb) in every case, so only what the program asks the desktop changes.
// The portal is bench/fake_portal on a private session bus, started anew for each case. Each case
// starts the program 5 times; a start runs from fork to the window being mapped, read by polling
// the X server every 2 ms. Prints the median and the maximum of each case and their ratio to X11.
//
// scripts/bench-startup.sh builds it and starts the display and the bus; by hand:
//   startup_time QUINTREL FAKE_PORTAL   (with DISPLAY and DBUS_SESSION_BUS_ADDRESS set)
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/main_window_layout.h"
#include "e2e/x11_session.h"
#include "test_support.h"

using namespace quintrel;
using namespace std::chrono_literals;

namespace {

constexpr int kStarts = 5;

struct Case {
  const char* name;
  std::optional<int> portalDelay;  // none: an X11 session, no portal
};

// One start's time to the mapped window, in milliseconds; nothing when it never came.
std::optional<double> timeOneStart(e2e::X11Session& x, const std::string& program) {
  test::TempFolder folder;
  const auto start = std::chrono::steady_clock::now();
  e2e::ProgramRun run(program, folder.path(), folder.path() / "log");
  const auto deadline = start + 60s;
  while (std::chrono::steady_clock::now() < deadline) {
    for (const auto& window : x.topLevelWindows()) {
      if (window.pid == run.pid() && window.title == e2e::kMainTitle) {
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        run.signal(SIGTERM);
        run.waitForExit(20s);
        return took.count();
      }
    }
    std::this_thread::sleep_for(2ms);
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: startup_time QUINTREL FAKE_PORTAL\n");
    return 2;
  }
  e2e::X11Session x;
  if (!x.connected()) {
    std::fprintf(stderr, "startup_time: no X display\n");
    return 1;
  }
  const Case cases[] = {
      {"X11 session", std::nullopt},
      {"Wayland, portal answers at once", 0},
      {"Wayland, portal answers after 5 s", 5000},
      {"Wayland, portal never answers", -1},
  };
  double x11Median = 0;
  for (const Case& c : cases) {
    std::unique_ptr<e2e::HelperRun> portal;
    if (c.portalDelay) {
      setenv("XDG_SESSION_TYPE", "wayland", 1);
      portal =
          std::make_unique<e2e::HelperRun>(argv[2], std::vector{std::to_string(*c.portalDelay)});
      const auto ready = portal->nextLine(10s);
      if (!ready || ready->rfind("ready", 0) != 0) {
        std::fprintf(stderr, "startup_time: the fake portal did not start\n");
        return 1;
      }
    } else {
      unsetenv("XDG_SESSION_TYPE");
    }
    unsetenv("WAYLAND_DISPLAY");
    std::vector<double> times;
    for (int i = 0; i < kStarts; ++i) {
      const auto took = timeOneStart(x, argv[1]);
      if (!took) {
        std::fprintf(stderr, "startup_time: %s: no window within 60 s\n", c.name);
        return 1;
      }
      times.push_back(*took);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    if (!c.portalDelay) x11Median = median;
    std::printf("%-36s median %8.1f ms  max %8.1f ms  median / X11 %6.2fx\n", c.name, median,
                times.back(), x11Median > 0 ? median / x11Median : 1.0);
    std::fflush(stdout);
  }
  return 0;
}
