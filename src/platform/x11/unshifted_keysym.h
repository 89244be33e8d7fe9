// What a key is called whatever is held with it: the keysym of its first level in the first
// group, as the low-level hook reads keys, for the program's own widgets, whose toolkit reports
// only the keysym the key typed.
#pragma once

#include <X11/Xlib.h>

namespace quintrel::x11 {

// Read from the server each time, so a layout switched a moment ago counts (the connection may be
// the toolkit's, whose events Xlib never sees). NoSymbol for a keycode the keyboard lacks.
KeySym unshiftedKeysym(Display* display, unsigned keycode);

}  // namespace quintrel::x11
