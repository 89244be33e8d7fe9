// Where a position of the table lands on the desktop's screen-cast streams. The table counts
// physical pixels with (0, 0) at the primary monitor's top left; the portal places each monitor's
// stream at its position in the desktop's layout (logical pixels) and takes pointer positions in
// the stream's own logical pixels. As on X11, a monitor keeps its top left at its layout position
// and extends by its physical size from there; a position on no monitor goes to the nearest edge
// of the nearest one, as SetCursorPos keeps the cursor on the screen.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/pointer.h"

namespace quintrel::wayland {

struct StreamArea {
  unsigned node = 0;  // the PipeWire node the portal names the stream by
  int x = 0;          // the top left in the desktop's layout
  int y = 0;
  int width = 0;  // logical pixels
  int height = 0;
  double scale = 1;  // physical pixels per logical pixel

  friend bool operator==(const StreamArea&, const StreamArea&) = default;
};

struct StreamPosition {
  unsigned node = 0;
  double x = 0;  // in the stream's logical pixels
  double y = 0;

  friend bool operator==(const StreamPosition&, const StreamPosition&) = default;
};

// The stream of the primary monitor: the one at primaryTopLeft (where the toolkit puts its primary
// screen), else the one at the layout's origin, else the first. Only for a non-empty list.
std::size_t primaryStreamOf(const std::vector<StreamArea>& streams, int primaryLeft,
                            int primaryTop);

// Where position lands; nothing when there is no stream to click on.
std::optional<StreamPosition> streamPositionOf(ScreenPoint position,
                                               const std::vector<StreamArea>& streams,
                                               std::size_t primary);

}  // namespace quintrel::wayland
