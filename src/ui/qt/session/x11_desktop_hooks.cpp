#include "ui/qt/session/x11_desktop_hooks.h"

#include <utility>

#include "ui/qt/session/x11_event_pump.h"

// Xlib last: its macros must not meet Qt's headers.
#include "platform/x11/x11_input_hooks.h"

namespace quintrel::qt {

X11DesktopHooks::X11DesktopHooks(HookChains& chains)
    : hooks_(std::make_unique<x11::X11InputHooks>(chains)),
      pump_(std::make_unique<X11EventPump>(hooks_->valid() ? hooks_->fd() : -1,
                                           [this] { hooks_->dispatchEvents(); })) {}

X11DesktopHooks::~X11DesktopHooks() = default;

void X11DesktopHooks::leaveMouseToOthers() { hooks_->leaveMouseToOthers(); }

HookHandle X11DesktopHooks::setHook(int kind, HookProcedure procedure) {
  return hooks_->setHook(kind, std::move(procedure), 0);
}

bool X11DesktopHooks::unhook(HookHandle hook) { return hooks_->unhook(hook); }

void X11DesktopHooks::deliverPending() { hooks_->deliverPending(); }

}  // namespace quintrel::qt
