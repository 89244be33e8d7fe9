// The slot of a window's procedure, for the hotkey windows that keep it themselves. The slot holds
// the window's own procedure until someone replaces it, and gets it back when it is emptied, so a
// message always has a procedure to go to.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/hotkey_window.h"

namespace quintrel {

// The own procedure of a window that needs to handle none of its messages.
class AnswerZeroProcedure final : public WindowProcedure {
 public:
  std::intptr_t handleMessage(HotkeyWindow&, unsigned, std::uintptr_t, std::intptr_t) override {
    return 0;
  }
};

class ProcedureSlot {
 public:
  // own must outlive the slot.
  explicit ProcedureSlot(WindowProcedure& own) : own_(&own), current_(&own) {}
  ProcedureSlot(const ProcedureSlot&) = delete;
  ProcedureSlot& operator=(const ProcedureSlot&) = delete;

  // The procedure that receives the window's messages now; never null.
  WindowProcedure* current() const { return current_; }
  // Installs procedure (null: the window's own one) and returns the one it replaces.
  WindowProcedure* replace(WindowProcedure* procedure) {
    return std::exchange(current_, procedure != nullptr ? procedure : own_);
  }

 private:
  WindowProcedure* own_;
  WindowProcedure* current_;
};

}  // namespace quintrel
