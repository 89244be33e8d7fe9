#include "platform/x11/unshifted_keysym.h"

namespace quintrel::x11 {

KeySym unshiftedKeysym(Display* display, unsigned keycode) {
  int minKeycode = 0, maxKeycode = 0;
  XDisplayKeycodes(display, &minKeycode, &maxKeycode);
  // A keycode out of range would be a BadValue, which ends the program.
  if (static_cast<int>(keycode) < minKeycode || static_cast<int>(keycode) > maxKeycode) {
    return NoSymbol;
  }
  int perKeycode = 0;
  KeySym* keysyms = XGetKeyboardMapping(display, static_cast<KeyCode>(keycode), 1, &perKeycode);
  if (keysyms == nullptr) return NoSymbol;
  const KeySym first = perKeycode > 0 ? keysyms[0] : NoSymbol;
  XFree(keysyms);
  return first;
}

}  // namespace quintrel::x11
