#include "ui/qt/session/portal_ports.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/wayland/portal_hotkeys.h"
#include "platform/wayland/portal_pointer.h"

namespace quintrel::qt {
namespace {

// The portal places streams in the compositor's layout, where Qt on Wayland places its screens:
// a screen at a stream's position is that stream's monitor, and lends it its scale.
std::size_t arrangeStreams(std::vector<wayland::StreamArea>& streams) {
  QPoint primary;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    primary = screen->geometry().topLeft();
  }
  for (wayland::StreamArea& stream : streams) {
    for (const QScreen* screen : QGuiApplication::screens()) {
      if (screen->geometry().topLeft() == QPoint(stream.x, stream.y)) {
        stream.scale = screen->devicePixelRatio();
      }
    }
  }
  return wayland::primaryStreamOf(streams, primary.x(), primary.y());
}

}  // namespace

PortalPorts openPortalPorts(SessionEvents& events) {
  // The application id is the desktop entry's name, which GNOME looks the program up by.
  QString applicationId = QGuiApplication::desktopFileName();
  if (applicationId.isEmpty()) applicationId = QStringLiteral("quintrel");
  // Before anything else asks the portal anything on the program's own connection.
  wayland::registerPortalApplication(applicationId);
  PortalPorts ports;
  if (wayland::PortalHotkeys::available()) {
    ports.hotkeys = std::make_unique<wayland::PortalHotkeys>(
        applicationId,
        [&events](int id, long lParam) {
          if (events.hotkeyPressed) events.hotkeyPressed(id, lParam);
        },
        [&events](const UnboundHotkeys& unbound) {
          if (events.hotkeysUnbound) events.hotkeysUnbound(unbound);
        });
  }
  if (wayland::PortalPointer::available()) {
    ports.pointer = std::make_unique<wayland::PortalPointer>(
        wayland::RestoreTokenFile(wayland::stateFolder()), arrangeStreams,
        [&events](const DesktopRefusal& refusal, bool clicksLost) {
          if (events.pointerRefused) events.pointerRefused(refusal, clicksLost);
        });
  }
  return ports;
}

}  // namespace quintrel::qt
