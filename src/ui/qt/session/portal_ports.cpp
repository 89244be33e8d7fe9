#include "ui/qt/session/portal_ports.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>
#include <string>

#include "platform/wayland/portal_hotkeys.h"
#include "platform/wayland/portal_pointer.h"
#include "platform/wayland/wayland_outputs.h"

namespace quintrel::qt {
namespace {

// The portal places streams in the compositor's layout; the compositor itself says which monitor
// lies where and at what scale (Qt's device pixel ratio follows Qt's own settings, and under
// Xwayland the font's DPI). The primary is Qt's primary screen, found among the compositor's
// monitors by its name, which Xwayland gives its RandR outputs too: Qt's screen positions are
// Xwayland's pixels there, which are the layout's only while Xwayland is unscaled.
std::size_t arrangeStreams(std::vector<wayland::StreamArea>& streams) {
  const std::optional<std::vector<wayland::OutputArea>> outputs = wayland::readWaylandOutputs();
  if (outputs) wayland::placeOnOutputs(streams, *outputs);
  QPoint primary;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    primary = screen->geometry().topLeft();
    const std::string name = screen->name().toStdString();
    for (const wayland::OutputArea& output : outputs.value_or(std::vector<wayland::OutputArea>{})) {
      if (!name.empty() && output.name == name) primary = QPoint(output.x, output.y);
    }
  }
  return wayland::primaryStreamOf(streams, primary.x(), primary.y());
}

}  // namespace

PortalPorts openPortalPorts(SessionEvents& events) {
  // The application id is the desktop entry's name, which GNOME looks the program up by.
  QString applicationId = QGuiApplication::desktopFileName();
  if (applicationId.isEmpty()) applicationId = QStringLiteral("quintrel");
  wayland::registerHostApplication(applicationId);
  PortalPorts ports;
  if (wayland::PortalHotkeys::available()) {
    ports.hotkeys = std::make_unique<wayland::PortalHotkeys>(
        applicationId,
        [&events](int id, long lParam) {
          if (events.hotkeyPressed) events.hotkeyPressed(id, lParam);
        },
        [&events](const std::vector<KeyCombo>& combos) {
          if (events.hotkeysDeclined) events.hotkeysDeclined(combos);
        });
  }
  if (wayland::PortalPointer::available()) {
    ports.pointer = std::make_unique<wayland::PortalPointer>(
        wayland::RestoreTokenFile(wayland::stateFolder()), arrangeStreams, [&events] {
          if (events.pointerRefused) events.pointerRefused();
        });
  }
  return ports;
}

}  // namespace quintrel::qt
