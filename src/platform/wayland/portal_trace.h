// Moments of a hotkey's way through the portals, for the latency benchmark to break its figure
// down by step: with QUINTREL_TRACE_PORTAL set in the environment, each step writes a line
//   quintrel-trace STEP MICROSECONDS
// to standard error, MICROSECONDS read from the system's monotonic clock (as the benchmark and
// its probe read theirs). Steps: "activated" (the desktop's hotkey signal is in), "call:METHOD"
// (a remote-desktop call goes out), "answer" (the portal has answered one). Without the variable
// nothing is written.
#pragma once

namespace quintrel::wayland {

void tracePortalStep(const char* step, const char* detail = nullptr);

}  // namespace quintrel::wayland
