// A build without the Wayland client library: no compositor to ask.
#include "platform/wayland/wayland_outputs.h"

namespace quintrel::wayland {

std::optional<std::vector<OutputArea>> readWaylandOutputs() { return std::nullopt; }

}  // namespace quintrel::wayland
