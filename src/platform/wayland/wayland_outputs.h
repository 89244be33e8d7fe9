// The desktop's monitors as its compositor lists them, read through a Wayland connection of the
// program's own: wl_output for each monitor's mode and transform, xdg-output for its logical
// rectangle. The connection lives only for the call, which waits for the compositor's answers
// (two round trips, no thread); Qt's own connection, if any, is not involved, so that nothing the
// toolkit makes of the monitors (its scale factors) comes into it.
#pragma once

#include <optional>
#include <vector>

#include "platform/wayland/output_area.h"

namespace quintrel::wayland {

// The monitors, in the order the compositor announces them; nothing when no Wayland display is
// reachable (an X11 session, a build without the Wayland client library).
std::optional<std::vector<OutputArea>> readWaylandOutputs();

}  // namespace quintrel::wayland
