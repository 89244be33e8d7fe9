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
#include "platform/wayland/restore_token_file.h"
#include "platform/wayland/wayland_outputs.h"
#include "platform/wlroots/virtual_pointer.h"
#include "table/hotkey_columns.h"
#include "ui/qt/session/absent_pointer.h"
#include "ui/qt/session/compositor_screens.h"
#include "ui/qt/session/deferred_ports.h"
#include "ui/qt/session/session_shortcuts.h"

namespace quintrel::qt {
namespace {

const QString kGlobalShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
// A portal that has not answered by then is taken not to offer anything; a user who waits that
// long for a first click is better served by X11's hotkeys and the compositor's virtual pointer
// than by nothing.
constexpr int kAnswerMilliseconds = 5000;

// The primary monitor is Qt's primary screen, found among the compositor's monitors as
// compositor_screens.h finds every screen, so that recording and playback agree: its place in the
// compositor's layout.
QPoint primaryInLayout(const std::vector<wayland::OutputArea>& outputs) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return layoutPositionOf({screen->name().toStdString(), screen->geometry()}, outputs);
}

// The portal places streams in the compositor's layout; the compositor itself says which monitor
// lies where and at what scale (Qt's device pixel ratio follows Qt's own settings, and under
// Xwayland the font's DPI).
std::size_t arrangeStreams(std::vector<wayland::StreamArea>& streams) {
  const std::vector<wayland::OutputArea> outputs =
      wayland::readWaylandOutputs().value_or(std::vector<wayland::OutputArea>{});
  wayland::placeOnOutputs(streams, outputs);
  const QPoint primary = primaryInLayout(outputs);
  return wayland::primaryStreamOf(streams, primary.x(), primary.y());
}

// The compositor's virtual pointer lands by the same monitors, listed on its own connection.
std::size_t primaryOutputOf(const std::vector<wayland::OutputArea>& outputs) {
  const QPoint primary = primaryInLayout(outputs);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].x == primary.x() && outputs[i].y == primary.y()) return i;
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].x == 0 && outputs[i].y == 0) return i;
  }
  return 0;
}

wayland::PortalPointer::DesktopWays desktopWays() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  if (shortcutSettingsOf(desktop != nullptr ? desktop : "") != DesktopShortcuts::Settings::Gnome) {
    return {};
  }
  // mutter takes a button right after a move to the window that was under the pointer before it;
  // two frames of a 60 Hz monitor later it knows the new one. KWin has moved it at once. And it
  // releases no key for the session that another keyboard holds.
  return {.pressAfterMoveMs = 35, .releasesKeysOfAllKeyboards = false};
}

class PortalSetup final : public QObject, public PortalPorts {
 public:
  PortalSetup(SessionEvents& events, SystemHotkeys& x11Hotkeys)
      : events_(events),
        x11Hotkeys_(x11Hotkeys),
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
  bool onWlroots() const override { return virtualPointer_ != nullptr; }

 private:
  void registerApplication() {
    // Without a session bus there is no portal, and no call to one would ever be answered.
    if (!wayland::portalBus().isConnected()) {
      qWarning("quintrel: no D-Bus session bus, so no desktop portal");
      return serve({});
    }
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
          wayland::RestoreTokenFile(stateFolder(),
                                    wayland::restoreTokenKey(std::string(kListFileName))),
          arrangeStreams,
          [this](const DesktopRefusal& refusal, bool clicksLost) {
            if (events_.pointerRefused) events_.pointerRefused(refusal, clicksLost);
          },
          desktopWays());
      pointer_.serveBy(*portalPointer_);
    } else if ((virtualPointer_ = wlroots::VirtualPointer::open(primaryOutputOf, [this] {
                  tellPointerRefusedLater({DesktopRefusal::Why::Failed, {}});
                }))) {
      // A wlroots desktop: its portal has no remote desktop, its compositor a virtual pointer.
      pointer_.serveBy(*virtualPointer_);
    } else {
      // X11's clicks would reach no Wayland window, without a word: the user is told instead.
      qWarning(
          "quintrel: the desktop offers neither the remote-desktop portal nor a virtual "
          "pointer; clicks cannot be made");
      absentPointer_ = std::make_unique<AbsentPointer>([this] {
        tellPointerRefusedLater({DesktopRefusal::Why::Unsupported, {}});
      });
      pointer_.serveBy(*absentPointer_);
    }
  }

  // These pointers refuse in the middle of a click: the message box waits until the playback has
  // returned to the event loop, so that its own loop runs no playback step inside another.
  void tellPointerRefusedLater(const DesktopRefusal& refusal) {
    QTimer::singleShot(0, this, [this, refusal] {
      if (events_.pointerRefused) events_.pointerRefused(refusal, true);
    });
  }

  SessionEvents& events_;
  SystemHotkeys& x11Hotkeys_;
  QString applicationId_;
  DeferredHotkeys hotkeys_;
  DeferredPointer pointer_;
  SessionShortcuts shortcuts_{events_, hotkeys_};  // may serve hotkeys_: after it
  // Last: they go first, while what they call is still there.
  std::unique_ptr<wayland::PortalHotkeys> portalHotkeys_;
  std::unique_ptr<wayland::PortalPointer> portalPointer_;
  std::unique_ptr<wlroots::VirtualPointer> virtualPointer_;
  std::unique_ptr<AbsentPointer> absentPointer_;
};

}  // namespace

std::unique_ptr<PortalPorts> openPortalPorts(SessionEvents& events, SystemHotkeys& x11Hotkeys) {
  return std::make_unique<PortalSetup>(events, x11Hotkeys);
}

}  // namespace quintrel::qt
