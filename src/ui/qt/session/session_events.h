// What the desktop of a session tells the program on its own, later than any call: a pressed
// hotkey, the desktop's verdict on hotkeys an apply asked for, a pointer it refuses, the user's
// wish to end recording on the capture surfaces. The realisations call these; the main window
// fills them in and empties them as it shuts down, so nothing reaches a window that is gone.
#pragma once

#include <functional>
#include <vector>

#include "platform/key_combo.h"

namespace quintrel::qt {

struct SessionEvents {
  // A hotkey was pressed: its id and WM_HOTKEY's lParam.
  std::function<void(int id, long lParam)> hotkeyPressed;
  // Hotkeys accepted by an apply that the desktop then did not bind as asked.
  std::function<void(const std::vector<KeyCombo>&)> hotkeysDeclined;
  // The desktop refused the program control of the pointer; the clicks waiting for it are lost.
  std::function<void()> pointerRefused;
  // Esc, or the capture surfaces' own button, while recording on them.
  std::function<void()> recordingEndRequested;
};

}  // namespace quintrel::qt
