// A monitor as the compositor describes it: where it lies in the desktop's layout (logical
// pixels, the compositor's own coordinates) and how many physical pixels it shows per logical
// pixel. The scale comes from the monitor's mode and its logical size, so fractional scales
// (150 %) come out as they are; a toolkit's device pixel ratio would follow the toolkit's own
// settings (QT_SCALE_FACTOR, a font's DPI) instead of the desktop's.
#pragma once

#include <optional>
#include <string>

namespace quintrel::wayland {

struct OutputArea {
  std::string name;  // the compositor's name for it ("DP-1"), empty when it gives none
  int x = 0;         // the top left in the desktop's layout, logical pixels
  int y = 0;
  int width = 0;  // logical pixels
  int height = 0;
  double scale = 1;  // physical pixels per logical pixel

  friend bool operator==(const OutputArea&, const OutputArea&) = default;
};

// What the desktop says of one monitor: wl_output's geometry, current mode and integer scale,
// and xdg-output's logical rectangle where the compositor offers that protocol.
struct OutputReport {
  std::string name;
  int x = 0;  // wl_output's position in the layout
  int y = 0;
  int modeWidth = 0;  // the current mode, physical pixels before the transform
  int modeHeight = 0;
  int transform = 0;  // wl_output's transform: odd values turn the monitor by 90 or 270 degrees
  int integerScale = 1;
  struct Logical {
    int x, y, width, height;
  };
  std::optional<Logical> logical;  // xdg-output's rectangle
};

OutputArea areaOf(const OutputReport& report);

}  // namespace quintrel::wayland
