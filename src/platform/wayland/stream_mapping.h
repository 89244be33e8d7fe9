// Where a position of the table lands on the desktop's screen-cast streams. The table counts
// physical pixels with (0, 0) at the primary monitor's top left; the portal places each monitor's
// stream in the desktop's layout (logical pixels) and takes pointer positions in the stream's own
// logical pixels.
//
// Monitors of different scales do not fit together in physical pixels the way they do in logical
// ones: a 200 % panel of 1280 logical pixels is 2560 physical ones wide, and a monitor at its
// logical right edge would overlap it if it kept its layout position. So the physical layout is
// laid out as Windows lays out mixed-DPI monitors: the primary at (0, 0) with its physical size,
// and a monitor whose edge touches an edge of one already laid out is put against that edge in
// physical pixels (its offset along the edge scaled by the neighbour's scale), going outwards from
// the primary. A monitor that touches none keeps its layout position, scaled by the primary's
// scale. A position on no monitor goes to the nearest edge of the nearest one, as SetCursorPos
// keeps the cursor on the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pointer.h"
#include "platform/wayland/output_area.h"

namespace quintrel::wayland {

struct StreamArea {
  unsigned node = 0;  // the PipeWire node the portal names the stream by
  int x = 0;          // the top left in the desktop's layout
  int y = 0;
  int width = 0;  // logical pixels
  int height = 0;
  double scale = 1;  // physical pixels per logical pixel
  // Whether the portal said where the stream lies: Plasma 5.27 gives only the size (in the order
  // of the compositor's outputs), and its streams count as at the origin until an output is found.
  bool positioned = true;

  friend bool operator==(const StreamArea&, const StreamArea&) = default;
};

struct StreamPosition {
  unsigned node = 0;
  double x = 0;  // in the stream's logical pixels
  double y = 0;

  friend bool operator==(const StreamPosition&, const StreamPosition&) = default;
};

// A monitor in the table's physical pixels.
struct PhysicalRect {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;

  friend bool operator==(const PhysicalRect&, const PhysicalRect&) = default;
};

// Gives each stream the scale of its monitor: the output at the stream's position (of its size,
// where two share a position), or, for a stream the portal gave no position, the next output of
// its size in the compositor's order, whose position it then takes. A stream without an output
// keeps its scale.
void placeOnOutputs(std::vector<StreamArea>& streams, const std::vector<OutputArea>& outputs);

// The stream of the primary monitor: the one at primaryTopLeft (the primary output's position in
// the layout), else the one at the layout's origin, else the first. Only for a non-empty list.
std::size_t primaryStreamOf(const std::vector<StreamArea>& streams, int primaryLeft,
                            int primaryTop);

// Each stream's monitor in the table's physical pixels, streams[primary]'s at (0, 0).
std::vector<PhysicalRect> physicalLayoutOf(const std::vector<StreamArea>& streams,
                                           std::size_t primary);

// Where position lands: on streams[stream], at the physical pixel (x, y) counted from its
// monitor's top left. Nothing when there is no stream to click on.
struct Landing {
  std::size_t stream = 0;
  std::int64_t x = 0;
  std::int64_t y = 0;

  friend bool operator==(const Landing&, const Landing&) = default;
};
std::optional<Landing> landingOf(ScreenPoint position, const std::vector<StreamArea>& streams,
                                 std::size_t primary);

// Where position lands, in the stream's logical pixels; nothing when there is no stream to click
// on.
std::optional<StreamPosition> streamPositionOf(ScreenPoint position,
                                               const std::vector<StreamArea>& streams,
                                               std::size_t primary);

// Where a position on a stream (in its logical pixels, as the desktop shows the cursor there)
// lies in the table's physical pixels: the way back of streamPositionOf for a position on a
// stream. Nothing for a node of no stream.
std::optional<ScreenPoint> screenPointOf(const StreamPosition& at,
                                         const std::vector<StreamArea>& streams,
                                         std::size_t primary);

// How the pointer gets to a landing on a portal that gives its streams no position: Plasma before
// 6 moves the pointer relative to the stream it started last, whatever stream a position names;
// Plasma 6 relative to the stream named. Named by the last stream, a position lands alike on both.
// The portal takes no position outside its streams' sizes, though: a landing left of or above the
// last stream is reached by a move to that stream's top left and a relative move from there.
struct PointerMove {
  StreamPosition absolute;
  double dx = 0;  // then relative, in the desktop's logical pixels
  double dy = 0;

  friend bool operator==(const PointerMove&, const PointerMove&) = default;
};
PointerMove moveOnLastStream(const StreamPosition& at, const std::vector<StreamArea>& streams);

}  // namespace quintrel::wayland
