#include "ui/qt/session/x11_ports.h"

#include "ui/qt/session/x11_desktop_hooks.h"
#include "ui/qt/session/x11_event_pump.h"

// Xlib last: its macros must not meet Qt's headers.
#include "platform/x11/x11_hotkeys.h"
#include "platform/x11/x11_pointer.h"

namespace quintrel::qt {
namespace {

// Key grabs whose events the Qt event loop reads.
class PumpedX11Hotkeys final : public SystemHotkeys {
 public:
  explicit PumpedX11Hotkeys(SessionEvents& events)
      : hotkeys_([&events](int id, long lParam) {
          if (events.hotkeyPressed) events.hotkeyPressed(id, lParam);
        }),
        pump_(hotkeys_.valid() ? hotkeys_.fd() : -1, [this] { hotkeys_.dispatchEvents(); }) {}

  Display* display() const { return hotkeys_.display(); }

  bool registerHotkey(int id, unsigned modifiers, int virtualKey) override {
    return hotkeys_.registerHotkey(id, modifiers, virtualKey);
  }
  HotkeyRefusal lastRefusal() const override { return hotkeys_.lastRefusal(); }
  bool unregisterHotkey(int id) override { return hotkeys_.unregisterHotkey(id); }

 private:
  x11::X11Hotkeys hotkeys_;
  X11EventPump pump_;
};

// Without an X connection (an offscreen run) the pointer stays where it is.
class NoPointer final : public Pointer {
 public:
  ScreenPoint cursorPosition() override { return {}; }
  void setCursorPosition(ScreenPoint) override {}
  void click(MouseButton) override {}
  unsigned heldModifiers() override { return 0; }
};

}  // namespace

X11Ports openX11Ports(SessionEvents& events) {
  auto hotkeys = std::make_unique<PumpedX11Hotkeys>(events);
  X11Ports ports;
  if (Display* display = hotkeys->display()) {
    ports.connected = true;
    ports.pointer = std::make_unique<x11::X11Pointer>(display);
  } else {
    ports.pointer = std::make_unique<NoPointer>();
  }
  ports.hotkeys = std::move(hotkeys);
  return ports;
}

std::unique_ptr<DesktopHooks> makeX11DesktopHooks(HookChains& chains) {
  return std::make_unique<X11DesktopHooks>(chains);
}

}  // namespace quintrel::qt
