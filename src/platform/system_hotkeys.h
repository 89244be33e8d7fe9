// The system side of a hotkey window where the desktop offers something other than the default:
// registering key combinations under ids, and why the last one was refused. A pressed hotkey is
// passed on by the realisation as the id and WM_HOTKEY's lParam.
#pragma once

#include "platform/hotkey_window.h"

namespace quintrel {

class SystemHotkeys {
 public:
  SystemHotkeys() = default;
  SystemHotkeys(const SystemHotkeys&) = delete;
  SystemHotkeys& operator=(const SystemHotkeys&) = delete;
  virtual ~SystemHotkeys() = default;

  // As HotkeyWindow::registerHotkey.
  virtual bool registerHotkey(int id, unsigned modifiers, int virtualKey) = 0;
  virtual HotkeyRefusal lastRefusal() const = 0;
  virtual bool unregisterHotkey(int id) = 0;
};

}  // namespace quintrel
