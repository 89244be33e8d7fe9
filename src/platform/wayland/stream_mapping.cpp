#include "platform/wayland/stream_mapping.h"

#include <algorithm>
#include <limits>

namespace quintrel::wayland {
namespace {

// The physical extent of a stream, from its layout position.
double physicalWidth(const StreamArea& area) { return area.width * area.scale; }
double physicalHeight(const StreamArea& area) { return area.height * area.scale; }

bool contains(const StreamArea& area, double x, double y) {
  return x >= area.x && y >= area.y && x < area.x + physicalWidth(area) &&
         y < area.y + physicalHeight(area);
}

// The last pixel a pointer can reach on the stream, in the stream's logical pixels.
double lastLogical(int size) { return std::max(size - 1, 0); }

}  // namespace

std::size_t primaryStreamOf(const std::vector<StreamArea>& streams, int primaryLeft,
                            int primaryTop) {
  for (std::size_t i = 0; i < streams.size(); ++i) {
    if (streams[i].x == primaryLeft && streams[i].y == primaryTop) return i;
  }
  for (std::size_t i = 0; i < streams.size(); ++i) {
    if (streams[i].x == 0 && streams[i].y == 0) return i;
  }
  return 0;
}

std::optional<StreamPosition> streamPositionOf(ScreenPoint position,
                                               const std::vector<StreamArea>& streams,
                                               std::size_t primary) {
  if (streams.empty()) return std::nullopt;
  const StreamArea& origin = streams[primary < streams.size() ? primary : 0];
  // In doubles: the table's positions may be anywhere in 32 bits.
  const double x = static_cast<double>(position.x) + origin.x;
  const double y = static_cast<double>(position.y) + origin.y;

  const StreamArea* on = nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  for (const StreamArea& area : streams) {
    if (contains(area, x, y)) {
      on = &area;
      break;
    }
    const double dx = x - std::clamp(x, double(area.x), area.x + physicalWidth(area));
    const double dy = y - std::clamp(y, double(area.y), area.y + physicalHeight(area));
    const double distance = dx * dx + dy * dy;
    if (distance < nearest) {
      nearest = distance;
      on = &area;
    }
  }
  const double scale = on->scale > 0 ? on->scale : 1;
  return StreamPosition{on->node, std::clamp((x - on->x) / scale, 0.0, lastLogical(on->width)),
                        std::clamp((y - on->y) / scale, 0.0, lastLogical(on->height))};
}

}  // namespace quintrel::wayland
