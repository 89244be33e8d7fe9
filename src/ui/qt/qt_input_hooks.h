// The system's input hooks on Linux, all in one chain per kind:
// - the desktop-wide kinds are the session's (desktop_hooks.h): X11 raw events, which observe and
//   cannot swallow, or in a Wayland session the capture surfaces of recording;
// - the thread-bound kinds watch the program's own widgets through Qt, and can swallow
//   (qt_thread_hooks.h).
#pragma once

#include <QObject>
#include <memory>

#include "platform/hooks/hook_chains.h"
#include "platform/input_hooks.h"
#include "ui/qt/session/desktop_hooks.h"

namespace quintrel::qt {

class QtThreadHooks;

class QtInputHooks final : public QObject, public InputHooks {
  Q_OBJECT

 public:
  // makeDesktopHooks: the session's desktop-wide hooks, over this object's chains.
  explicit QtInputHooks(const DesktopHooksMaker& makeDesktopHooks);
  ~QtInputHooks() override;

  HookHandle setHook(int kind, HookProcedure procedure, std::uint32_t thread) override;
  std::intptr_t callNextHook(HookHandle hook, int code, std::uintptr_t wParam,
                             std::intptr_t lParam) override;
  bool unhook(HookHandle hook) override;
  // The GUI thread for a window of the program, else 0.
  std::uint32_t windowThread(WindowHandle window) override;
  void deliverPending() override;

 private:
  HookChains chains_;
  std::unique_ptr<DesktopHooks> desktop_;
  std::unique_ptr<QtThreadHooks> threadHooks_;
};

}  // namespace quintrel::qt
