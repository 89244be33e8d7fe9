// The pointer of a Wayland desktop that gives no program the pointer: its portal has no remote
// desktop, and its compositor no virtual pointer. X11 clicks (Xwayland) would reach no Wayland
// window there, and no one would know; so clicks are dropped, and the first one tells the user
// why. The position is kept as the other Wayland pointers keep it: the one the program set last.
#pragma once

#include <functional>
#include <utility>

#include "platform/pointer.h"

namespace quintrel::qt {

class AbsentPointer final : public Pointer {
 public:
  explicit AbsentPointer(std::function<void()> firstClick) : firstClick_(std::move(firstClick)) {}

  ScreenPoint cursorPosition() override { return position_; }
  void setCursorPosition(ScreenPoint position) override { position_ = position; }
  void click(MouseButton) override {
    if (told_) return;
    told_ = true;
    if (firstClick_) firstClick_();
  }
  unsigned heldModifiers() override { return 0; }

 private:
  std::function<void()> firstClick_;
  ScreenPoint position_;
  bool told_ = false;
};

}  // namespace quintrel::qt
