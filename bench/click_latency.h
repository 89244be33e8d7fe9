// What the latency benchmarks share: a click probe (tests/e2e/click_probe, run with --times) that
// tells when each click reached it, read from the system's monotonic clock as the benchmark reads
// its own moments, and the figures of a series of such runs.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "e2e/x11_session.h"

namespace quintrel::bench {

// Runs of each kind after the one that warms up.
inline constexpr int kPresses = 20;

// Now, in microseconds of the monotonic clock.
long long nowMicroseconds();
// The receipt time at the end of the probe's next press line; nothing after 3 s without one.
std::optional<long long> nextClickTime(e2e::HelperRun& probe);

struct Latencies {
  // A press's moments: when its keys were sent and when its click came (microseconds).
  struct Moments {
    long long sent = 0;
    long long clicked = 0;
  };
  double warmUp = -1;  // milliseconds; negative when no click came
  std::vector<double> presses;
  std::vector<Moments> moments;  // of the presses, in the same order
  double median() const;
  double max() const;
};

// Presses (send, then the time it was sent) once to warm up and kPresses times, 300 ms apart.
Latencies measure(e2e::HelperRun& probe, const std::function<long long()>& press);
// The same for several ways of pressing, taken in turn, so that whatever else the machine does
// meanwhile weighs on each alike; their latencies in the same order.
std::vector<Latencies> measureInTurn(e2e::HelperRun& probe,
                                     const std::vector<std::function<long long()>>& presses);

// Clicks "应用热键列表" of the main window with xdotool.
bool clickApply(e2e::X11Session& x, Window window);

// One line: the side's median and maximum, how many presses clicked, and the first press.
void report(const char* side, const Latencies& latencies);

}  // namespace quintrel::bench
