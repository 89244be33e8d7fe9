#include "platform/wlroots/absolute_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/wayland/stream_mapping.h"

namespace quintrel::wlroots {

std::optional<AbsoluteMotion> absoluteMotionOf(ScreenPoint position,
                                               const std::vector<wayland::OutputArea>& outputs,
                                               std::size_t primary, bool perOutput) {
  // The outputs laid out as the portal's streams are, so both ways land alike.
  std::vector<wayland::StreamArea> areas;
  for (const wayland::OutputArea& output : outputs) {
    areas.push_back(
        {unsigned(areas.size()), output.x, output.y, output.width, output.height, output.scale});
  }
  const std::optional<wayland::Landing> landing = wayland::landingOf(position, areas, primary);
  if (!landing) return std::nullopt;
  const wayland::OutputArea& on = outputs[landing->stream];
  if (perOutput) {
    // The output's physical size as the extent: the compositor takes x / x_extent of the output's
    // logical width, which is the physical pixel's logical position.
    const wayland::PhysicalRect rect = wayland::physicalLayoutOf(areas, primary)[landing->stream];
    return AbsoluteMotion{landing->stream, std::uint32_t(landing->x), std::uint32_t(landing->y),
                          std::uint32_t(std::max<std::int64_t>(rect.width, 1)),
                          std::uint32_t(std::max<std::int64_t>(rect.height, 1))};
  }
  int left = on.x, top = on.y, right = on.x + on.width, bottom = on.y + on.height;
  for (const wayland::OutputArea& output : outputs) {
    left = std::min(left, output.x);
    top = std::min(top, output.y);
    right = std::max(right, output.x + output.width);
    bottom = std::max(bottom, output.y + output.height);
  }
  const double scale = on.scale > 0 ? on.scale : 1;
  const auto parts = [](double logical) {
    return std::uint32_t(std::llround(logical * kLayoutParts));
  };
  return AbsoluteMotion{std::nullopt,
                        parts(on.x - left + double(landing->x) / scale),
                        parts(on.y - top + double(landing->y) / scale),
                        std::max<std::uint32_t>(parts(right - left), 1),
                        std::max<std::uint32_t>(parts(bottom - top), 1),
                        kLayoutParts};
}

}  // namespace quintrel::wlroots
