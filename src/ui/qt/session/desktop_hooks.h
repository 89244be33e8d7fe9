// The desktop-wide input hooks (hook::kMouseLowLevel, hook::kKeyboardLowLevel) as one kind of
// session serves them: X11 raw events, or the capture surfaces of a Wayland session. They keep
// their hooks in the program's chains, beside the toolkit's thread-bound ones.
#pragma once

#include <functional>
#include <memory>

#include "platform/hooks/hook_chains.h"
#include "platform/input_hooks.h"

namespace quintrel::qt {

class DesktopHooks {
 public:
  DesktopHooks() = default;
  DesktopHooks(const DesktopHooks&) = delete;
  DesktopHooks& operator=(const DesktopHooks&) = delete;
  virtual ~DesktopHooks() = default;

  // Installs procedure as the newest desktop-wide hook of kind; 0 when the session cannot serve it.
  virtual HookHandle setHook(int kind, HookProcedure procedure) = 0;
  // Removes hook, of any kind, from the chains, and stops listening for what no hook wants any
  // more; false when it is not installed.
  virtual bool unhook(HookHandle hook) = 0;
  // Delivers every event seen so far to the hooks now.
  virtual void deliverPending() = 0;
};

// Makes a session's desktop-wide hooks over the program's chains.
using DesktopHooksMaker = std::function<std::unique_ptr<DesktopHooks>(HookChains&)>;

}  // namespace quintrel::qt
