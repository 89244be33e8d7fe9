// The ports whose realisation depends on the kind of desktop session. In a Wayland session whose
// portals offer them, hotkeys and clicks go through the desktop (X11 grabs there fire only while
// an X11 window has the focus, and X11 clicks reach no Wayland window); everywhere else none is
// made, and the X11 realisations serve exactly as on an X11 desktop.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/key_combo.h"
#include "platform/pointer.h"
#include "platform/system_hotkeys.h"

namespace quintrel::qt {

struct SessionPorts {
  std::unique_ptr<SystemHotkeys> hotkeys;  // null: the X11 grabs
  std::unique_ptr<Pointer> pointer;        // null: the X11 pointer
  // The desktop shows no program the clicks on other windows (Wayland): recording catches them
  // on capture surfaces of its own (capture_overlay.h) instead of X11 raw events.
  bool clicksOnOverlay = false;
};

struct SessionEvents {
  std::function<void(int id, long lParam)> hotkeyPressed;
  // Hotkeys accepted by an apply that the desktop then did not bind as asked.
  std::function<void(const std::vector<KeyCombo>&)> hotkeysDeclined;
  // The desktop refused the program control of the pointer; the clicks waiting for it are lost.
  std::function<void()> pointerRefused;
};

SessionPorts makeSessionPorts(SessionEvents events);

}  // namespace quintrel::qt
