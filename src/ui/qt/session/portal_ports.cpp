#include "ui/qt/session/portal_ports.h"

#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/state_folder.h"
#include "platform/wayland/portal_hotkeys.h"
#include "platform/wayland/portal_pointer.h"
#include "platform/wayland/portal_request.h"
#include "platform/wayland/portal_versions.h"
#include "platform/wayland/wayland_outputs.h"
#include "ui/qt/session/compositor_screens.h"
#include "ui/qt/session/deferred_ports.h"
#include "ui/qt/session/session_shortcuts.h"

namespace quintrel::qt {
namespace {

const QString kGlobalShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
// A portal that has not answered by then is taken not to offer anything; a user who waits that
// long for a first click is better served by X11 than by nothing.
constexpr int kAnswerMilliseconds = 5000;

// The portal places streams in the compositor's layout; the compositor itself says which monitor
// lies where and at what scale (Qt's device pixel ratio follows Qt's own settings, and under
// Xwayland the font's DPI). The primary is Qt's primary screen, found among the compositor's
// monitors as compositor_screens.h finds every screen, so that recording and playback agree.
std::size_t arrangeStreams(std::vector<wayland::StreamArea>& streams) {
  const std::vector<wayland::OutputArea> outputs =
      wayland::readWaylandOutputs().value_or(std::vector<wayland::OutputArea>{});
  wayland::placeOnOutputs(streams, outputs);
  QPoint primary;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    primary = layoutPositionOf({screen->name().toStdString(), screen->geometry()}, outputs);
  }
  return wayland::primaryStreamOf(streams, primary.x(), primary.y());
}

// mutter takes a button right after a move to the window that was under the pointer before it;
// two frames of a 60 Hz monitor later it knows the new one. KWin has moved it at once.
int pressAfterMoveMs() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return shortcutSettingsOf(desktop != nullptr ? desktop : "") == DesktopShortcuts::Settings::Gnome
             ? 35
             : 0;
}

class PortalSetup final : public QObject, public PortalPorts {
 public:
  PortalSetup(SessionEvents& events, SystemHotkeys& x11Hotkeys, Pointer& x11Pointer)
      : events_(events),
        x11Hotkeys_(x11Hotkeys),
        x11Pointer_(x11Pointer),
        hotkeys_([&events](const std::vector<KeyCombo>& combos) {
          // Kept from before the answer, and refused by whoever serves now.
          if (events.hotkeysUnbound) {
            events.hotkeysUnbound({combos, {DesktopRefusal::Why::NoKey, {}}});
          }
        }) {
    // Once the event loop runs, so the window is on the screen before the portal is asked.
    QTimer::singleShot(0, this, &PortalSetup::registerApplication);
  }

  SystemHotkeys& hotkeys() override { return hotkeys_; }
  Pointer& pointer() override { return pointer_; }
  DesktopShortcuts& desktopShortcuts() override { return shortcuts_; }

 private:
  void registerApplication() {
    // The application id is the desktop entry's name, which GNOME looks the program up by.
    applicationId_ = QGuiApplication::desktopFileName();
    if (applicationId_.isEmpty()) applicationId_ = QStringLiteral("quintrel");
    // Before anything else asks the portal anything on the program's own connection.
    wayland::registerPortalApplication(applicationId_, this, [this] { askVersions(); });
  }

  void askVersions() {
    wayland::askPortalVersions(
        {kGlobalShortcuts, kRemoteDesktop, kScreenCast}, kAnswerMilliseconds, this,
        [this](const wayland::PortalVersions& versions) { serve(versions); });
  }

  void serve(const wayland::PortalVersions& versions) {
    if (versions.value(kGlobalShortcuts) > 0) {
      portalHotkeys_ = std::make_unique<wayland::PortalHotkeys>(
          applicationId_,
          [this](int id, long lParam) {
            if (events_.hotkeyPressed) events_.hotkeyPressed(id, lParam);
          },
          [this](const UnboundHotkeys& unbound) {
            if (events_.hotkeysUnbound) events_.hotkeysUnbound(unbound);
          });
      hotkeys_.serveBy(*portalHotkeys_);
    } else {
      hotkeys_.serveBy(x11Hotkeys_);
    }
    shortcuts_.portalAnswered(portalHotkeys_ != nullptr);
    if (versions.value(kRemoteDesktop) > 0 && versions.value(kScreenCast) > 0) {
      portalPointer_ = std::make_unique<wayland::PortalPointer>(
          wayland::RestoreTokenFile(stateFolder()), arrangeStreams,
          [this](const DesktopRefusal& refusal, bool clicksLost) {
            if (events_.pointerRefused) events_.pointerRefused(refusal, clicksLost);
          },
          pressAfterMoveMs());
      pointer_.serveBy(*portalPointer_);
    } else {
      pointer_.serveBy(x11Pointer_);
    }
  }

  SessionEvents& events_;
  SystemHotkeys& x11Hotkeys_;
  Pointer& x11Pointer_;
  QString applicationId_;
  DeferredHotkeys hotkeys_;
  DeferredPointer pointer_;
  SessionShortcuts shortcuts_{events_, hotkeys_};  // may serve hotkeys_: after it
  // Last: they go first, while what they call is still there.
  std::unique_ptr<wayland::PortalHotkeys> portalHotkeys_;
  std::unique_ptr<wayland::PortalPointer> portalPointer_;
};

}  // namespace

std::unique_ptr<PortalPorts> openPortalPorts(SessionEvents& events, SystemHotkeys& x11Hotkeys,
                                             Pointer& x11Pointer) {
  return std::make_unique<PortalSetup>(events, x11Hotkeys, x11Pointer);
}

}  // namespace quintrel::qt
