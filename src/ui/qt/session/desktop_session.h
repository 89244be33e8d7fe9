// The one place that decides which desktop the Linux program runs on, and hands out that
// desktop's realisations of the ports:
// - an X11 session: X11 key grabs, the X11 pointer (XTest), XInput 2 raw events for recording;
// - a Wayland session: the desktop's portals for hotkeys and clicks where it offers them (X11
//   grabs fire there only while an X11 window has the focus, and X11 clicks reach no Wayland
//   window), the compositor's virtual pointer for clicks on wlroots desktops, Xwayland for the
//   hotkeys otherwise, and recording on capture surfaces, since the desktop shows no program the
//   clicks on other windows;
// - no display at all (an offscreen run): hotkeys are refused, the pointer stays, no hook is had.
#pragma once

#include <memory>

#include "platform/pointer.h"
#include "platform/system_hotkeys.h"
#include "ui/qt/qt_input_hooks.h"
#include "ui/qt/session/portal_ports.h"
#include "ui/qt/session/session_events.h"
#include "ui/qt/session/session_shortcuts.h"

namespace quintrel::qt {

enum class DesktopKind { X11, Wayland, None };

class DesktopSession {
 public:
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;
  ~DesktopSession();

  DesktopKind kind() const { return kind_; }
  // What the desktop tells later; the main window fills it in.
  SessionEvents& events() { return *events_; }
  SystemHotkeys& hotkeys() { return portals_ ? portals_->hotkeys() : *x11Hotkeys_; }
  Pointer& pointer() { return pointer_ ? *pointer_ : *x11Pointer_; }
  QtInputHooks& inputHooks() { return *inputHooks_; }
  // What the desktop offers where it gives programs no system-wide hotkeys.
  DesktopShortcuts& desktopShortcuts() {
    return portals_ ? portals_->desktopShortcuts() : *fixedShortcuts_;
  }

 private:
  friend std::unique_ptr<DesktopSession> openDesktopSession();
  DesktopSession() = default;

  DesktopKind kind_ = DesktopKind::None;
  // Declared first, so that it outlives every realisation that calls it.
  std::unique_ptr<SessionEvents> events_ = std::make_unique<SessionEvents>();
  // X11 serves where the desktop's portals do not, and its pointer shares the hotkeys'
  // connection, so both are kept in any case.
  std::unique_ptr<SystemHotkeys> x11Hotkeys_;
  std::unique_ptr<Pointer> x11Pointer_;
  std::unique_ptr<PortalPorts> portals_;  // a Wayland session's
  std::unique_ptr<Pointer> pointer_;      // the pointer that serves, where not X11's as it is
  std::unique_ptr<QtInputHooks> inputHooks_;
  std::unique_ptr<DesktopShortcuts> fixedShortcuts_;  // where no portal tells
};

// The realisations for the desktop of this session ($XDG_SESSION_TYPE, $WAYLAND_DISPLAY, $DISPLAY),
// made once, after the application object and before the main window.
std::unique_ptr<DesktopSession> openDesktopSession();

}  // namespace quintrel::qt
