#include "platform/wayland/stream_mapping.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace quintrel::wayland {
namespace {

double scaleOf(const StreamArea& area) { return area.scale > 0 ? area.scale : 1; }

std::int64_t physical(double logical, double scale) { return std::llround(logical * scale); }

PhysicalRect sized(const StreamArea& area, std::int64_t x, std::int64_t y) {
  return {x, y, physical(area.width, scaleOf(area)), physical(area.height, scaleOf(area))};
}

// Where next goes when one of its edges touches an edge of placed (laid out at at): against that
// edge, shifted along it by the logical offset in placed's scale. Edges that meet only at a corner
// do not count.
std::optional<PhysicalRect> besides(const StreamArea& placed, const PhysicalRect& at,
                                    const StreamArea& next) {
  const bool rowsMeet = next.y < placed.y + placed.height && placed.y < next.y + next.height;
  const bool columnsMeet = next.x < placed.x + placed.width && placed.x < next.x + next.width;
  const PhysicalRect size = sized(next, 0, 0);
  const std::int64_t alongX = at.x + physical(next.x - placed.x, scaleOf(placed));
  const std::int64_t alongY = at.y + physical(next.y - placed.y, scaleOf(placed));
  if (rowsMeet && next.x == placed.x + placed.width) return sized(next, at.x + at.width, alongY);
  if (rowsMeet && next.x + next.width == placed.x) return sized(next, at.x - size.width, alongY);
  if (columnsMeet && next.y == placed.y + placed.height)
    return sized(next, alongX, at.y + at.height);
  if (columnsMeet && next.y + next.height == placed.y)
    return sized(next, alongX, at.y - size.height);
  return std::nullopt;
}

// Whether a stream shows output by its size: the output's logical size, or its physical one,
// which Plasma 5.27 gives its streams (a 1024 x 768 panel at 200 % streams at 1024 x 768).
bool sameSize(const StreamArea& stream, const OutputArea& output) {
  if (stream.width == output.width && stream.height == output.height) return true;
  const double scale = output.scale > 0 ? output.scale : 1;
  return stream.width == physical(output.width, scale) &&
         stream.height == physical(output.height, scale);
}

}  // namespace

void placeOnOutputs(std::vector<StreamArea>& streams, const std::vector<OutputArea>& outputs) {
  std::vector<bool> taken(outputs.size(), false);
  const auto take = [&](StreamArea& stream, std::size_t output) {
    taken[output] = true;
    stream.x = outputs[output].x;
    stream.y = outputs[output].y;
    // Positions on a stream are the output's logical pixels, whatever size the portal gave it.
    stream.width = outputs[output].width;
    stream.height = outputs[output].height;
    stream.scale = outputs[output].scale;
    stream.positioned = true;
  };
  const auto firstOutput = [&](auto&& fits) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      if (!taken[i] && fits(outputs[i])) return i;
    }
    return std::nullopt;
  };
  for (StreamArea& stream : streams) {
    if (!stream.positioned) continue;
    const auto at = [&](const OutputArea& output) {
      return output.x == stream.x && output.y == stream.y;
    };
    auto found = firstOutput(
        [&](const OutputArea& output) { return at(output) && sameSize(stream, output); });
    if (!found) found = firstOutput(at);
    if (found) take(stream, *found);
  }
  // Plasma 5.27 lists its streams in the order the compositor announces its outputs, which is
  // the order every client sees them in.
  for (StreamArea& stream : streams) {
    if (stream.positioned) continue;
    const auto found =
        firstOutput([&](const OutputArea& output) { return sameSize(stream, output); });
    if (found) take(stream, *found);
  }
}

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

std::vector<PhysicalRect> physicalLayoutOf(const std::vector<StreamArea>& streams,
                                           std::size_t primary) {
  std::vector<std::optional<PhysicalRect>> placed(streams.size());
  if (streams.empty()) return {};
  const std::size_t first = primary < streams.size() ? primary : 0;
  const StreamArea& origin = streams[first];
  placed[first] = sized(origin, 0, 0);
  // Outwards from the primary: a monitor goes against the first laid-out one it touches, so the
  // layout is the same every time for the same monitors.
  std::deque<std::size_t> reached{first};
  for (;;) {
    while (!reached.empty()) {
      const std::size_t from = reached.front();
      reached.pop_front();
      for (std::size_t next = 0; next < streams.size(); ++next) {
        if (placed[next]) continue;
        placed[next] = besides(streams[from], *placed[from], streams[next]);
        if (placed[next]) reached.push_back(next);
      }
    }
    const auto apart = std::find(placed.begin(), placed.end(), std::nullopt);
    if (apart == placed.end()) break;
    const StreamArea& alone = streams[std::size_t(apart - placed.begin())];
    *apart = sized(alone, physical(alone.x - origin.x, scaleOf(origin)),
                   physical(alone.y - origin.y, scaleOf(origin)));
    reached.push_back(std::size_t(apart - placed.begin()));
  }
  std::vector<PhysicalRect> layout;
  layout.reserve(streams.size());
  for (const auto& rect : placed) layout.push_back(*rect);
  return layout;
}

std::optional<Landing> landingOf(ScreenPoint position, const std::vector<StreamArea>& streams,
                                 std::size_t primary) {
  if (streams.empty()) return std::nullopt;
  const std::vector<PhysicalRect> layout = physicalLayoutOf(streams, primary);
  // The nearest pixel of each monitor; on the monitor that holds the position, that pixel itself.
  std::optional<Landing> landing;
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const PhysicalRect& rect = layout[i];
    const std::int64_t x = std::clamp<std::int64_t>(
        position.x, rect.x, rect.x + std::max<std::int64_t>(rect.width - 1, 0));
    const std::int64_t y = std::clamp<std::int64_t>(
        position.y, rect.y, rect.y + std::max<std::int64_t>(rect.height - 1, 0));
    const double dx = double(position.x - x), dy = double(position.y - y);
    if (dx * dx + dy * dy < nearest) {
      nearest = dx * dx + dy * dy;
      landing = Landing{i, x - rect.x, y - rect.y};
    }
  }
  return landing;
}

std::optional<StreamPosition> streamPositionOf(ScreenPoint position,
                                               const std::vector<StreamArea>& streams,
                                               std::size_t primary) {
  const std::optional<Landing> landing = landingOf(position, streams, primary);
  if (!landing) return std::nullopt;
  const StreamArea& on = streams[landing->stream];
  const double scale = scaleOf(on);
  return StreamPosition{on.node, double(landing->x) / scale, double(landing->y) / scale};
}

std::optional<ScreenPoint> screenPointOf(const StreamPosition& at,
                                         const std::vector<StreamArea>& streams,
                                         std::size_t primary) {
  const auto on = std::find_if(streams.begin(), streams.end(),
                               [&](const StreamArea& area) { return area.node == at.node; });
  if (on == streams.end()) return std::nullopt;
  const PhysicalRect rect = physicalLayoutOf(streams, primary)[std::size_t(on - streams.begin())];
  const double scale = scaleOf(*on);
  return ScreenPoint{int(rect.x + physical(at.x, scale)), int(rect.y + physical(at.y, scale))};
}

PointerMove moveOnLastStream(const StreamPosition& at, const std::vector<StreamArea>& streams) {
  const auto named = std::find_if(streams.begin(), streams.end(),
                                  [&](const StreamArea& area) { return area.node == at.node; });
  if (named == streams.end()) return {at};
  const StreamArea& last = streams.back();
  const StreamPosition told{last.node, at.x + named->x - last.x, at.y + named->y - last.y};
  // The portal checks a position against each stream's size, whichever stream it names.
  const bool taken = std::any_of(streams.begin(), streams.end(), [&](const StreamArea& area) {
    return told.x >= 0 && told.x < area.width && told.y >= 0 && told.y < area.height;
  });
  if (taken) return {told};
  return {{last.node, 0, 0}, told.x, told.y};
}

}  // namespace quintrel::wayland
