/*
 * Matches each Qt screen to a compositor output and builds ScreenCoordinates from the physical
 * layout of those outputs. outputOf tries a same-named output first, then one whose place the
 * screen covers at a single scale, then one at the same top-left. compositorScreenCoordinates
 * falls back to Qt's own screens when no outputs are read, there is no GUI application, or no
 * screen matches.
 */
#include "ui/qt/session/compositor_screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "platform/wayland/stream_mapping.h"
#include "platform/wayland/wayland_outputs.h"

namespace quintrel::qt {
namespace {

// Whether screen covers output's place in the layout, counted in pixels of one size: Xwayland
// counts in the layout's own pixels, or, where KWin lets X11 programs scale themselves, in those
// pixels times the largest scale.
bool coversInOneMeasure(const QRect& screen, const wayland::OutputArea& output) {
  if (output.width <= 0 || output.height <= 0) return false;
  // The factor comes from the widths, so only x, y and height are checked against it. For example,
  // a 3840-wide screen on a 1920-wide output gives factor 2, and an output at x 1920 then needs a
  // screen at x 3840.
  const double factor = double(screen.width()) / output.width;
  // Near means less than one pixel apart either way, which absorbs rounding in scaled values.
  const auto near = [](double a, double b) { return a - b < 1 && b - a < 1; };
  return near(screen.x(), output.x * factor) && near(screen.y(), output.y * factor) &&
         near(screen.height(), output.height * factor);
}

const wayland::OutputArea* outputOf(const QtScreen& screen,
                                    const std::vector<wayland::OutputArea>& outputs) {
  for (const wayland::OutputArea& output : outputs) {
    // A screen with an empty name matches no output by name, not even one whose name is also
    // empty.
    if (!screen.name.empty() && output.name == screen.name) return &output;
  }
  for (const wayland::OutputArea& output : outputs) {
    if (coversInOneMeasure(screen.geometry, output)) return &output;
  }
  for (const wayland::OutputArea& output : outputs) {
    if (QPoint(output.x, output.y) == screen.geometry.topLeft()) return &output;
  }
  return nullptr;
}

}  // namespace

QPoint layoutPositionOf(const QtScreen& screen, const std::vector<wayland::OutputArea>& outputs) {
  const wayland::OutputArea* output = outputOf(screen, outputs);
  return output != nullptr ? QPoint(output->x, output->y) : screen.geometry.topLeft();
}

std::optional<ScreenCoordinates> onOutputs(const std::vector<QtScreen>& screens,
                                           std::size_t primary,
                                           const std::vector<wayland::OutputArea>& outputs) {
  if (primary >= screens.size()) return std::nullopt;
  // The outputs laid out as playback lays out their streams (portal_ports.cpp).
  std::vector<wayland::StreamArea> areas;
  for (const wayland::OutputArea& output : outputs) {
    areas.push_back(
        {unsigned(areas.size()), output.x, output.y, output.width, output.height, output.scale});
  }
  const QPoint primaryAt = layoutPositionOf(screens[primary], outputs);
  const std::vector<wayland::PhysicalRect> layout = wayland::physicalLayoutOf(
      areas, wayland::primaryStreamOf(areas, primaryAt.x(), primaryAt.y()));

  std::vector<ScreenCoordinates::PlacedScreen> placed;
  std::size_t placedPrimary = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const wayland::OutputArea* output = outputOf(screens[i], outputs);
    if (output == nullptr) continue;
    // output points into outputs, so its offset is its index. Areas were pushed in the same order,
    // so that index is also its rect's index in layout.
    const wayland::PhysicalRect& rect = layout[std::size_t(output - outputs.data())];
    const int qtWidth = screens[i].geometry.width();
    // For example, an output 1920 logical pixels wide shown as a 3840-wide Qt screen gives 0.5,
    // and at output scale 2 that is one physical pixel per Qt pixel.
    const qreal logicalPerQt = qtWidth > 0 ? qreal(output->width) / qtWidth : 1;
    // placedPrimary counts only placed screens, so it stays correct when earlier screens without
    // an output are skipped. If the primary itself has no output, it stays 0.
    if (i == primary) placedPrimary = placed.size();
    placed.push_back({QPointF(screens[i].geometry.topLeft()), QPoint(int(rect.x), int(rect.y)),
                      QSize(int(rect.width), int(rect.height)), output->scale * logicalPerQt});
  }
  if (placed.empty()) return std::nullopt;
  return ScreenCoordinates::placed(std::move(placed), placedPrimary);
}

ScreenCoordinates compositorScreenCoordinates() {
  const std::optional<std::vector<wayland::OutputArea>> outputs = wayland::readWaylandOutputs();
  if (!outputs || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return ScreenCoordinates::ofQtScreens();
  }
  std::vector<QtScreen> screens;
  std::size_t primary = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen == QGuiApplication::primaryScreen()) primary = screens.size();
    screens.push_back({screen->name().toStdString(), screen->geometry()});
  }
  return onOutputs(screens, primary, *outputs).value_or(ScreenCoordinates::ofQtScreens());
}

}  // namespace quintrel::qt
