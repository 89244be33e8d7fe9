#include "ui/qt/window_activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

// Xlib last: its macros must not meet Qt's headers.
#include "platform/x11/x11_window_activation.h"

namespace quintrel::qt {
namespace {

constexpr char kActivationTokenVariable[] = "XDG_ACTIVATION_TOKEN";
constexpr char kStartupIdVariable[] = "DESKTOP_STARTUP_ID";
// The desktop answers an activation within a few event rounds; a window not active by then was
// refused.
constexpr int kRefusalSettleMs = 1000;
// A token that no compositor issued. KWin marks a window demanding attention when it asks for
// activation with a token it does not know (Mutter passes over it); Qt 6.4 has no other way to ask
// for attention on Wayland, where QApplication::alert does nothing.
constexpr char kNoToken[] = "quintrel-without-token";

std::string environmentText(const char* name) { return qEnvironmentVariable(name).toStdString(); }

Display* x11Display() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

// Qt's Wayland window hands XDG_ACTIVATION_TOKEN to the compositor at its next activation request
// and takes it out of the environment (QWaylandXdgSurface::requestActivate, Qt 6.4.2); a
// compositor without xdg-activation leaves it there, so it goes here too.
void activateOnWayland(QWidget& window, const std::string& token) {
  qputenv(kActivationTokenVariable,
          token.empty() ? QByteArray(kNoToken) : QByteArray::fromStdString(token));
  window.activateWindow();
  qunsetenv(kActivationTokenVariable);
}

// Qt asks with the time of this program's own last event, which a window manager that prevents
// focus stealing refuses when the user has acted elsewhere since: the launch's time is what it
// accepts. Qt's request, as before, goes first; a refusal of it leaves a demand for attention,
// which an activation for the launch's time then takes back.
void activateOnX11(QWidget& window, Display* display, const std::string& startupId) {
  window.activateWindow();
  const std::optional<Time> time = x11::startupIdTime(startupId);
  if (display != nullptr && time) {
    x11::requestActivation(display, static_cast<Window>(window.winId()), *time);
  }
}

// The launcher waits with a busy cursor for the later start, which ends without a window.
void endLaunch(QWidget& window, Display* display, const std::string& startupId) {
  if (display == nullptr || startupId.empty()) return;
  x11::sendStartupMessage(display, static_cast<Window>(window.winId()),
                          x11::startupRemoveMessage(startupId));
}

void askForAttentionUnlessActive(QWidget& window) {
  QTimer::singleShot(kRefusalSettleMs, &window, [target = QPointer<QWidget>(&window)] {
    if (target != nullptr && !target->isHidden() && !target->isActiveWindow()) {
      QApplication::alert(target);
    }
  });
}

}  // namespace

LaunchActivation launchActivation() {
  return {environmentText(kActivationTokenVariable), environmentText(kStartupIdVariable)};
}

void bringForward(QWidget& window, const LaunchActivation& activation) {
  if (window.isMinimized()) window.showNormal();
  window.raise();
  const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
  if (onX11) endLaunch(window, x11Display(), activation.startupId);
  // No shortcut for a window that counts as active: on Xwayland Qt may not have heard yet that a
  // native window took the focus.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    activateOnWayland(window, activation.activationToken);
  } else if (onX11) {
    activateOnX11(window, x11Display(), activation.startupId);
  } else {
    window.activateWindow();
  }
  askForAttentionUnlessActive(window);
}

}  // namespace quintrel::qt
