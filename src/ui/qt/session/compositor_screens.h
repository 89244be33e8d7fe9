// Qt's screens in a Wayland session, where the portal's clicks land on them. Each Qt screen is
// matched to the compositor's output of its name (Qt names a native Wayland screen after its
// output), else to the output whose place in the layout it covers, scaled alike on both axes
// (Xwayland names its screens XWAYLAND0, ..., and counts in the layout's pixels or, where KWin
// lets X11 programs scale themselves, in those times the largest scale), else to the output at
// its position, and
// takes that output's place in the physical layout of stream_mapping.h. Its physical pixels per Qt
// pixel are the output's scale times the output's logical pixels per Qt pixel: one, natively and
// under an unscaled Xwayland, unless Qt scales on its own (QT_SCALE_FACTOR, an X resource's DPI).
#pragma once

#include <QPoint>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

#include "platform/wayland/output_area.h"
#include "ui/qt/session/screen_coordinates.h"

namespace quintrel::qt {

struct QtScreen {
  std::string name;  // QScreen::name()
  QRect geometry;    // in Qt's global coordinates
};

// Where the screen lies in the compositor's layout: its output's position, else its own.
QPoint layoutPositionOf(const QtScreen& screen, const std::vector<wayland::OutputArea>& outputs);

// screens[primary] is Qt's primary screen, whose output is the layout's primary. A screen without
// an output is left out (a position on it goes by the primary's); nothing when none has one.
std::optional<ScreenCoordinates> onOutputs(const std::vector<QtScreen>& screens,
                                           std::size_t primary,
                                           const std::vector<wayland::OutputArea>& outputs);

// The application's screens on the compositor's outputs as it lists them now; X11's rule where
// no compositor answers.
ScreenCoordinates compositorScreenCoordinates();

}  // namespace quintrel::qt
