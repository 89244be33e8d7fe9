#include "ui/qt/qt_input_hooks.h"

#include <utility>

#include "ui/qt/qt_thread_hooks.h"

namespace quintrel::qt {

QtInputHooks::QtInputHooks(const DesktopHooksMaker& makeDesktopHooks)
    : desktop_(makeDesktopHooks(chains_)), threadHooks_(std::make_unique<QtThreadHooks>(chains_)) {}

QtInputHooks::~QtInputHooks() = default;

HookHandle QtInputHooks::setHook(int kind, HookProcedure procedure, std::uint32_t thread) {
  if (kind == hook::kMouse || kind == hook::kKeyboard) {
    return threadHooks_->setHook(kind, std::move(procedure), thread);
  }
  if (thread != 0) return 0;
  return desktop_->setHook(kind, std::move(procedure));
}

std::intptr_t QtInputHooks::callNextHook(HookHandle hook, int code, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
  return chains_.callNext(hook, code, wParam, lParam);
}

bool QtInputHooks::unhook(HookHandle hook) {
  // Either side's hook: the desktop's side stops listening for what no hook wants any more, the
  // Qt side stops watching the application's events.
  const bool removed = desktop_->unhook(hook);
  threadHooks_->update();
  return removed;
}

void QtInputHooks::deliverPending() { desktop_->deliverPending(); }

std::uint32_t QtInputHooks::windowThread(WindowHandle window) {
  return QtThreadHooks::windowThread(window);
}

}  // namespace quintrel::qt
