// The desktop-wide hooks of an X11 display: XInput 2 raw events over a connection of the
// program's own, read on the Qt event loop. They observe and cannot swallow (x11_input_hooks.h).
// Without an X display every hook is refused.
#pragma once

#include <memory>

#include "ui/qt/session/desktop_hooks.h"

namespace quintrel::x11 {
class X11InputHooks;
}

namespace quintrel::qt {

class X11EventPump;

class X11DesktopHooks final : public DesktopHooks {
 public:
  explicit X11DesktopHooks(HookChains& chains);
  ~X11DesktopHooks() override;

  // The low-level mouse hooks in the chains are served by someone else (capture surfaces): no
  // raw button event is asked for from now on.
  void leaveMouseToOthers();

  HookHandle setHook(int kind, HookProcedure procedure) override;
  bool unhook(HookHandle hook) override;
  void deliverPending() override;

 private:
  std::unique_ptr<x11::X11InputHooks> hooks_;
  std::unique_ptr<X11EventPump> pump_;
};

}  // namespace quintrel::qt
