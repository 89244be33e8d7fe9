// Where the letter, digit and punctuation keys are on a US keyboard, as XKB keycodes (evdev codes
// + 8, which X11 uses too). Windows names these keys by their place whatever the layout types with
// them, so a key whose keysym has no virtual key (a Cyrillic letter, say) is taken by its place
// here, and a hotkey of a letter the layout lacks is grabbed on the key at the letter's place.
#pragma once

namespace quintrel::keysyms {

// The keycode of a letter, digit or punctuation key on a US keyboard; 0 for any other key.
unsigned usLayoutKeycode(int virtualKey);

// The virtual key of the letter, digit or punctuation key at keycode on a US keyboard; 0 for
// any other keycode.
int usLayoutVirtualKey(unsigned keycode);

}  // namespace quintrel::keysyms
