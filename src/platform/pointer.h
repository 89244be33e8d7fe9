// The mouse pointer, in screen pixels of the Windows convention: (0, 0) is the top left of the
// primary monitor; monitors to the left or above have negative coordinates. It also tells which
// modifier keys a click made now would carry.
#pragma once

namespace quintrel {

enum class MouseButton { Left, Right };

struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class Pointer {
 public:
  Pointer() = default;
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;
  virtual ~Pointer() = default;

  // Where the cursor is now.
  virtual ScreenPoint cursorPosition() = 0;
  // Moves the cursor; positions are passed on as they are, off-screen or negative ones too.
  virtual void setCursorPosition(ScreenPoint position) = 0;
  // Presses and releases button where the cursor is, as one click that reaches whatever window
  // is there.
  virtual void click(MouseButton button) = 0;
  // The modifier keys held down now, as hotkey modifier flags (kModAlt | kModControl | kModShift |
  // kModWin): a click made now reaches its window with them, as a Ctrl-click for one.
  virtual unsigned heldModifiers() = 0;
  // Before the first click of a group, once the wait for the release of its hotkey's modifiers
  // is over. Where no program can see which keys are down (Wayland), the pointer releases the
  // keys of these modifiers itself, so that no click carries one the user still holds; where
  // heldModifiers() tells, nothing is done.
  virtual void releaseHotkeyModifiers(unsigned /*modifiers*/) {}
  // Around the clicks of a hotkey's group: before its first move, and once the cursor is put
  // back from its last click or the group stops at a row of no click kind. Where no
  // program can ask where the cursor is (Wayland), the pointer learns it at the start and puts
  // the cursor back there at the end; where cursorPosition() tells, nothing is done.
  virtual void groupStarts() {}
  virtual void groupEnded() {}
};

}  // namespace quintrel
