// Where the compositor's virtual pointer must be sent for a position of the table. The table
// counts physical pixels from the primary monitor's top left, monitors laid side by side as
// stream_mapping.h lays them; the virtual pointer takes a position as a fraction of the area it
// is mapped to, x / x_extent and y / y_extent: its output's logical rectangle for a pointer made
// for that output, the whole layout's bounding box for one made without (what wlroots compositors
// do; the manager of version 1 makes no other).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pointer.h"
#include "platform/wayland/output_area.h"

namespace quintrel::wlroots {

struct AbsoluteMotion {
  // The output whose own pointer moves, by its index among the outputs; none: the pointer mapped
  // to the whole layout.
  std::optional<std::size_t> output;
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t xExtent = 0;
  std::uint32_t yExtent = 0;
  // One pixel along x, in the units of x: a step that the window beneath sees as a motion.
  std::uint32_t pixel = 1;

  friend bool operator==(const AbsoluteMotion&, const AbsoluteMotion&) = default;
};

// Each logical pixel of the layout in this many parts, for a pointer mapped to the whole layout:
// the physical pixels of a monitor at 125 %, 150 %, 175 % or 200 % fall on whole parts.
inline constexpr std::uint32_t kLayoutParts = 840;

// The motion that takes the pointer to position; outputs[primary] is the primary monitor.
// perOutput: pointers are made for an output (the manager's version 2), and the motion is in that
// output's physical pixels. Nothing when there is no output.
std::optional<AbsoluteMotion> absoluteMotionOf(ScreenPoint position,
                                               const std::vector<wayland::OutputArea>& outputs,
                                               std::size_t primary, bool perOutput);

}  // namespace quintrel::wlroots
