#include "ui/qt/qt_hotkey_window.h"

namespace quintrel::qt {

QtHotkeyWindow::QtHotkeyWindow(SystemHotkeys& hotkeys) : hotkeys_(hotkeys) {}

QtHotkeyWindow::~QtHotkeyWindow() = default;

bool QtHotkeyWindow::registerHotkey(int id, unsigned modifiers, int virtualKey) {
  return hotkeys_.registerHotkey(id, modifiers, virtualKey);
}

HotkeyRefusal QtHotkeyWindow::lastRefusal() const { return hotkeys_.lastRefusal(); }

bool QtHotkeyWindow::unregisterHotkey(int id) { return hotkeys_.unregisterHotkey(id); }

void* QtHotkeyWindow::property(std::string_view name) const { return properties_.find(name); }

void QtHotkeyWindow::setProperty(std::string_view name, void* value) {
  properties_.set(name, value);
}

void QtHotkeyWindow::removeProperty(std::string_view name) { properties_.remove(name); }

WindowProcedure* QtHotkeyWindow::setProcedure(WindowProcedure* procedure) {
  return procedure_.replace(procedure);
}

}  // namespace quintrel::qt
