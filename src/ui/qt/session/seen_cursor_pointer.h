// The pointer of a session in which the program learns where the cursor is only from its own
// windows (Wayland): a position seen there, on the capture surfaces of recording, is where the
// cursor is until the program moves it; everything else is the wrapped pointer's.
#pragma once

#include <optional>

#include "platform/pointer.h"

namespace quintrel::qt {

class SeenCursorPointer final : public Pointer {
 public:
  // pointer must outlive this one.
  explicit SeenCursorPointer(Pointer& pointer) : pointer_(pointer) {}

  void cursorSeenAt(ScreenPoint position) { seen_ = position; }

  ScreenPoint cursorPosition() override { return seen_ ? *seen_ : pointer_.cursorPosition(); }
  void setCursorPosition(ScreenPoint position) override {
    seen_.reset();
    pointer_.setCursorPosition(position);
  }
  void click(MouseButton button) override { pointer_.click(button); }
  unsigned heldModifiers() override { return pointer_.heldModifiers(); }
  void releaseHotkeyModifiers(unsigned modifiers) override {
    pointer_.releaseHotkeyModifiers(modifiers);
  }
  void groupStarts() override { pointer_.groupStarts(); }
  void groupEnded() override { pointer_.groupEnded(); }

 private:
  Pointer& pointer_;
  std::optional<ScreenPoint> seen_;
};

}  // namespace quintrel::qt
