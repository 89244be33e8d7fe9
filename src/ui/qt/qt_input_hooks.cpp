#include "ui/qt/qt_input_hooks.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <utility>

#include "platform/window_messages.h"
#include "ui/qt/capture_overlay.h"
#include "ui/qt/qt_thread_hooks.h"
#include "ui/qt/screen_coordinates.h"

// Xlib last: its macros must not meet Qt's headers.
#include "platform/x11/x11_input_hooks.h"

namespace quintrel::qt {

QtInputHooks::QtInputHooks()
    : hooks_(std::make_unique<x11::X11InputHooks>(chains_)),
      threadHooks_(std::make_unique<QtThreadHooks>(chains_)) {
  if (!hooks_->valid()) return;
  auto* notifier = new QSocketNotifier(hooks_->fd(), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] { hooks_->dispatchEvents(); });
  // Events Xlib has already read into its queue wake nothing on the socket.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { hooks_->dispatchEvents(); });
  }
}

QtInputHooks::~QtInputHooks() = default;

void QtInputHooks::catchClicksOnOverlay(std::function<void(ScreenPoint)> cursorSeen,
                                        std::function<void()> endRequested) {
  cursorSeen_ = std::move(cursorSeen);
  overlay_ = std::make_unique<CaptureOverlay>(
      [this](QPointF global, Qt::MouseButton button, bool pressed) {
        overlayClicked(global, button, pressed);
      },
      std::move(endRequested));
  hooks_->leaveMouseToOthers();
  if (chains_.has(hook::kMouseLowLevel)) overlay_->show();
}

HookHandle QtInputHooks::setHook(int kind, HookProcedure procedure, std::uint32_t thread) {
  if (kind == hook::kMouse || kind == hook::kKeyboard) {
    return threadHooks_->setHook(kind, std::move(procedure), thread);
  }
  if (kind == hook::kMouseLowLevel && overlay_) {
    if (thread != 0 || !procedure) return 0;
    const HookHandle handle = chains_.add(kind, std::move(procedure));
    overlay_->show();
    return handle;
  }
  return hooks_->setHook(kind, std::move(procedure), thread);
}

void QtInputHooks::overlayClicked(QPointF global, Qt::MouseButton button, bool pressed) {
  if (!chains_.has(hook::kMouseLowLevel)) return;
  unsigned message = 0;
  switch (button) {
    case Qt::LeftButton:
      message = pressed ? msg::kWmLButtonDown : msg::kWmLButtonUp;
      break;
    case Qt::RightButton:
      message = pressed ? msg::kWmRButtonDown : msg::kWmRButtonUp;
      break;
    case Qt::MiddleButton:
      message = pressed ? msg::kWmMButtonDown : msg::kWmMButtonUp;
      break;
    default:
      return;  // the extra buttons: recording has no use for them
  }
  const ScreenPoint at = ScreenCoordinates::ofApplication().toScreen(global);
  if (cursorSeen_) cursorSeen_(at);
  hook::LowLevelMouseRecord record;
  record.x = at.x;
  record.y = at.y;
  chains_.callNewest(hook::kMouseLowLevel, hook::kAction, message,
                     reinterpret_cast<std::intptr_t>(&record));
}

std::intptr_t QtInputHooks::callNextHook(HookHandle hook, int code, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
  return chains_.callNext(hook, code, wParam, lParam);
}

bool QtInputHooks::unhook(HookHandle hook) {
  // Either side's hook: the X side stops listening for what no hook wants any more, the Qt side
  // stops watching the application's events.
  const bool removed = hooks_->unhook(hook);
  threadHooks_->update();
  if (overlay_ && !chains_.has(hook::kMouseLowLevel)) overlay_->hide();
  return removed;
}

void QtInputHooks::deliverPending() { hooks_->deliverPending(); }

std::uint32_t QtInputHooks::windowThread(WindowHandle window) {
  return QtThreadHooks::windowThread(window);
}

}  // namespace quintrel::qt
