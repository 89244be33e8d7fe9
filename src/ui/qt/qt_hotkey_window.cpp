#include "ui/qt/qt_hotkey_window.h"

namespace quintrel::qt {

QtHotkeyWindow::QtHotkeyWindow(SystemHotkeys& hotkeys) : hotkeys_(hotkeys) {}

QtHotkeyWindow::~QtHotkeyWindow() = default;

bool QtHotkeyWindow::registerHotkey(int id, unsigned modifiers, int virtualKey) {
  return hotkeys_.registerHotkey(id, modifiers, virtualKey);
}

HotkeyRefusal QtHotkeyWindow::lastRefusal() const { return hotkeys_.lastRefusal(); }

bool QtHotkeyWindow::unregisterHotkey(int id) { return hotkeys_.unregisterHotkey(id); }

void* QtHotkeyWindow::property(std::string_view name) const {
  const auto it = properties_.find(name);
  return it != properties_.end() ? it->second : nullptr;
}

void QtHotkeyWindow::setProperty(std::string_view name, void* value) {
  properties_[std::string(name)] = value;
}

void QtHotkeyWindow::removeProperty(std::string_view name) {
  const auto it = properties_.find(name);
  if (it != properties_.end()) properties_.erase(it);
}

WindowProcedure* QtHotkeyWindow::setProcedure(WindowProcedure* procedure) {
  WindowProcedure* previous = procedure_;
  procedure_ = procedure != nullptr ? procedure : &ownProcedure_;
  return previous;
}

}  // namespace quintrel::qt
