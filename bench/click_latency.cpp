#include "click_latency.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace quintrel::bench {

using namespace std::chrono_literals;

long long nowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::optional<long long> nextClickTime(e2e::HelperRun& probe) {
  while (const auto line = probe.nextLine(3s)) {
    if (line->rfind("press ", 0) != 0) continue;
    return std::stoll(line->substr(line->rfind(' ') + 1));
  }
  return std::nullopt;
}

double Latencies::median() const {
  std::vector<double> sorted = presses;
  std::sort(sorted.begin(), sorted.end());
  return sorted.empty() ? 0 : sorted[sorted.size() / 2];
}

double Latencies::max() const {
  return presses.empty() ? 0 : *std::max_element(presses.begin(), presses.end());
}

Latencies measure(e2e::HelperRun& probe, const std::function<long long()>& press) {
  return measureInTurn(probe, {press}).front();
}

std::vector<Latencies> measureInTurn(e2e::HelperRun& probe,
                                     const std::vector<std::function<long long()>>& presses) {
  std::vector<Latencies> latencies(presses.size());
  for (int index = 0; index <= kPresses; ++index) {
    for (std::size_t way = 0; way < presses.size(); ++way) {
      const long long sent = presses[way]();
      const auto clicked = nextClickTime(probe);
      const double milliseconds = clicked ? static_cast<double>(*clicked - sent) / 1000.0 : -1.0;
      if (index == 0) {
        latencies[way].warmUp = milliseconds;
      } else if (clicked) {
        latencies[way].presses.push_back(milliseconds);
        latencies[way].moments.push_back({sent, *clicked});
      }
      std::this_thread::sleep_for(300ms);
    }
  }
  return latencies;
}

bool clickApply(e2e::X11Session& x, Window window) {
  const auto [applyX, applyY] = x.toRoot(window, 233 + 40, 16);  // "应用热键列表"
  return e2e::run("xdotool mousemove " + std::to_string(applyX) + " " + std::to_string(applyY) +
                  " click 1");
}

void report(const char* side, const Latencies& latencies) {
  std::printf("  %-46s median %7.2f ms, max %7.2f ms  (%zu of %d presses; first press %.1f ms)\n",
              side, latencies.median(), latencies.max(), latencies.presses.size(), kPresses,
              latencies.warmUp);
}

}  // namespace quintrel::bench
