#include "ui/qt/qt_hotkey_window.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <utility>

// Xlib last: its macros (None, Bool, Status ...) must not meet Qt's headers.
#include "platform/x11/x11_hotkeys.h"

namespace quintrel::qt {

QtHotkeyWindow::QtHotkeyWindow()
    : hotkeys_(std::make_unique<x11::X11Hotkeys>([this](int id, long lParam) {
        send(kWmHotkey, static_cast<std::uintptr_t>(id), static_cast<std::intptr_t>(lParam));
      })) {
  if (!hotkeys_->valid()) return;
  notifier_ = new QSocketNotifier(hotkeys_->fd(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QtHotkeyWindow::dispatchX11Events);
  // Xlib may have read events into its queue while answering a request; they would wait for the
  // next byte on the socket without this.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
            &QtHotkeyWindow::dispatchX11Events);
  }
}

QtHotkeyWindow::~QtHotkeyWindow() = default;

bool QtHotkeyWindow::connected() const { return hotkeys_->valid(); }

_XDisplay* QtHotkeyWindow::display() const { return hotkeys_->display(); }

void QtHotkeyWindow::dispatchX11Events() { hotkeys_->dispatchEvents(); }

void QtHotkeyWindow::useSystemHotkeys(std::unique_ptr<SystemHotkeys> hotkeys) {
  systemHotkeys_ = std::move(hotkeys);
}

bool QtHotkeyWindow::registerHotkey(int id, unsigned modifiers, int virtualKey) {
  if (systemHotkeys_) return systemHotkeys_->registerHotkey(id, modifiers, virtualKey);
  return hotkeys_->grab(id, modifiers, virtualKey);
}

HotkeyRefusal QtHotkeyWindow::lastRefusal() const {
  return systemHotkeys_ ? systemHotkeys_->lastRefusal() : hotkeys_->lastRefusal();
}

bool QtHotkeyWindow::unregisterHotkey(int id) {
  return systemHotkeys_ ? systemHotkeys_->unregisterHotkey(id) : hotkeys_->ungrab(id);
}

void* QtHotkeyWindow::property(std::string_view name) const { return properties_.find(name); }

void QtHotkeyWindow::setProperty(std::string_view name, void* value) {
  properties_.set(name, value);
}

void QtHotkeyWindow::removeProperty(std::string_view name) { properties_.remove(name); }

WindowProcedure* QtHotkeyWindow::setProcedure(WindowProcedure* procedure) {
  return procedure_.replace(procedure);
}

}  // namespace quintrel::qt
