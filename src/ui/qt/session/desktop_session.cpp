#include "ui/qt/session/desktop_session.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "ui/qt/session/compositor_screens.h"
#include "ui/qt/session/portal_ports.h"
#include "ui/qt/session/screen_coordinates.h"
#include "ui/qt/session/seen_cursor_pointer.h"
#include "ui/qt/session/surface_desktop_hooks.h"
#include "ui/qt/session/x11_ports.h"

namespace quintrel::qt {
namespace {

bool isWaylandSession() {
  const char* type = std::getenv("XDG_SESSION_TYPE");
  if (type != nullptr && std::string_view(type) == "wayland") return true;
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return display != nullptr && display[0] != '\0';
}

}  // namespace

DesktopSession::~DesktopSession() { ScreenCoordinates::placeScreensBy({}); }

std::unique_ptr<DesktopSession> openDesktopSession() {
  std::unique_ptr<DesktopSession> session(new DesktopSession);
  SessionEvents& events = *session->events_;
  X11Ports x11 = openX11Ports(events);
  session->x11Hotkeys_ = std::move(x11.hotkeys);
  session->x11Pointer_ = std::move(x11.pointer);

  if (!isWaylandSession()) {
    session->kind_ = x11.connected ? DesktopKind::X11 : DesktopKind::None;
    session->inputHooks_ = std::make_unique<QtInputHooks>(makeX11DesktopHooks);
    session->fixedShortcuts_ =
        std::make_unique<FixedDesktopShortcuts>(DesktopShortcuts::Need::None);
    return session;
  }

  session->kind_ = DesktopKind::Wayland;
  // Recorded positions must replay where they were recorded, and the portal's clicks land by the
  // compositor's layout, not by the root window's.
  ScreenCoordinates::placeScreensBy(compositorScreenCoordinates);
  session->portals_ = openPortalPorts(events, *session->x11Hotkeys_);
  // Without the portals the X11 grabs fire only while an X11 window has the focus.
  if (!session->portals_) {
    session->fixedShortcuts_ =
        std::make_unique<FixedDesktopShortcuts>(DesktopShortcuts::Need::UserBinds);
  }
  // Wayland shows the program where the cursor is only on its own windows: the capture surfaces
  // of recording tell where each click on them was, until the program moves the pointer itself.
  auto seen = std::make_unique<SeenCursorPointer>(session->portals_ ? session->portals_->pointer()
                                                                    : *session->x11Pointer_);
  SeenCursorPointer* seenPointer = seen.get();
  session->pointer_ = std::move(seen);
  PortalPorts* portals = session->portals_.get();
  session->inputHooks_ =
      std::make_unique<QtInputHooks>([&events, seenPointer, portals](HookChains& chains) {
        return std::make_unique<SurfaceDesktopHooks>(
            chains, [seenPointer](ScreenPoint at) { seenPointer->cursorSeenAt(at); },
            [&events] {
              if (events.recordingEndRequested) events.recordingEndRequested();
            },
            [portals] { return portals != nullptr && portals->onWlroots(); });
      });
  return session;
}

}  // namespace quintrel::qt
