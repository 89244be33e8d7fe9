/*
 * Writes one timestamped line per step to standard error, and only when QUINTREL_TRACE_PORTAL is
 * set.
 */
#include "platform/wayland/portal_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace quintrel::wayland {

void tracePortalStep(const char* step, const char* detail) {
  // The variable is read once, on the first call, so setting or unsetting it later changes
  // nothing.
  static const bool tracing = std::getenv("QUINTREL_TRACE_PORTAL") != nullptr;
  if (!tracing) return;
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  std::fprintf(stderr, "quintrel-trace %s%s%s %lld\n", step, detail != nullptr ? ":" : "",
               detail != nullptr ? detail : "", static_cast<long long>(now.count()));
}

}  // namespace quintrel::wayland
