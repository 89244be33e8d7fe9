// The mouse pointer on X11: XTest presses and releases the button, so the click reaches whatever
// window is under the cursor, as a real click would. Positions are in the Windows convention; the
// primary monitor's origin (RandR) maps them to root-window coordinates.
#pragma once

#include <X11/Xlib.h>

#include "platform/pointer.h"

namespace quintrel::x11 {

// The root-window position of a position in the Windows convention, kept on the root window as
// SetCursorPos keeps the cursor on the screen: a position beyond an edge goes to that edge. X
// carries positions in 16 bits, so one beyond them must never reach the server unclamped.
ScreenPoint rootPositionOf(ScreenPoint position, ScreenPoint primaryOrigin, int rootWidth,
                           int rootHeight);

class X11Pointer final : public Pointer {
 public:
  // display: an open connection that outlives this object.
  explicit X11Pointer(Display* display);

  ScreenPoint cursorPosition() override;
  void setCursorPosition(ScreenPoint position) override;
  void click(MouseButton button) override;
  // From the keys that are down, not from a modifier state: see the definition.
  unsigned heldModifiers() override;

  // The root-window position of the primary monitor's top left corner: the RandR monitor marked
  // primary (the first one when none is), or the primary output's CRTC before RandR 1.5.
  ScreenPoint primaryOrigin();

 private:
  Display* display_;
  Window root_;
  bool hasRandr_ = false;
  bool hasMonitors_ = false;  // RandR 1.5
};

}  // namespace quintrel::x11
