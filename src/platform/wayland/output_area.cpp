#include "platform/wayland/output_area.h"

#include <utility>

namespace quintrel::wayland {

OutputArea areaOf(const OutputReport& report) {
  int physicalWidth = report.modeWidth;
  int physicalHeight = report.modeHeight;
  // wl_output's transforms 90, 270 and their flipped forms are the odd ones: the monitor stands
  // on its side, and its mode's width runs down the layout.
  if (report.transform % 2 != 0) std::swap(physicalWidth, physicalHeight);
  const int integerScale = report.integerScale > 0 ? report.integerScale : 1;

  OutputArea area{report.name,
                  report.x,
                  report.y,
                  physicalWidth / integerScale,
                  physicalHeight / integerScale,
                  double(integerScale)};
  if (report.logical && report.logical->width > 0 && report.logical->height > 0) {
    area.x = report.logical->x;
    area.y = report.logical->y;
    area.width = report.logical->width;
    area.height = report.logical->height;
    if (physicalWidth > 0) area.scale = double(physicalWidth) / report.logical->width;
  }
  return area;
}

}  // namespace quintrel::wayland
