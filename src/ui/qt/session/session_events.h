// What the desktop of a session tells the program on its own, later than any call: a pressed
// hotkey, the desktop's verdict on hotkeys an apply asked for, a pointer it refuses, the user's
// wish to end recording on the capture surfaces, whether it serves system-wide hotkeys at all. The
// realisations call these; the main window fills them in and empties them as it shuts down, so
// nothing reaches a window that is gone.
#pragma once

#include <functional>
#include <vector>

#include "platform/desktop_refusal.h"
#include "platform/key_combo.h"

namespace quintrel::qt {

struct SessionEvents {
  // A hotkey was pressed: its id and WM_HOTKEY's lParam.
  std::function<void(int id, long lParam)> hotkeyPressed;
  // Hotkeys accepted by an apply that the desktop then left without a key, and why.
  std::function<void(const UnboundHotkeys&)> hotkeysUnbound;
  // The desktop did not give the program control of the pointer, and why; clicksLost: clicks were
  // waiting for it and are dropped.
  std::function<void(const DesktopRefusal&, bool clicksLost)> pointerRefused;
  // Esc, or the capture surfaces' own button, while recording on them.
  std::function<void()> recordingEndRequested;
  // The desktop has said whether it serves system-wide hotkeys (DesktopShortcuts::need()).
  std::function<void()> desktopShortcutsKnown;
};

}  // namespace quintrel::qt
