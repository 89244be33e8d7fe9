// The one table between Windows virtual-key codes and keysyms, used to grab hotkeys, to read keys
// typed into the program and to name hotkeys to a Wayland desktop. Keysyms are XKB's, which X11
// shares value for value, so X11 and Wayland read keys through the same table.
#pragma once

#include <cstdint>
#include <vector>

namespace quintrel::keysyms {

using Keysym = std::uint32_t;
// No keysym: a key the keyboard lacks, or one not known.
inline constexpr Keysym kNoSymbol = 0;

// Which NumLock state a key stands for a virtual key in. The number pad's keys are Num 0 .. Num 9
// and Num . with NumLock on and the cursor keys (End, ←, Del ...) with it off, as on Windows.
enum class NumLockRule { Either, On, Off };

struct KeysymOfVirtualKey {
  Keysym keysym;
  NumLockRule numLock;
};

// The keysyms that stand for a virtual key (Shift stands for both Shift keys, End for both End
// keys), the usual one first; empty for a code no key of the keyboard produces.
std::vector<KeysymOfVirtualKey> keysymsOfVirtualKey(int virtualKey);

// The virtual key of a keysym; 0 when it has none. Letters read the same in either case; the
// number pad's keysyms read as their NumLock state gives them (KP_1 is Num 1, KP_End is End).
int virtualKeyOfKeysym(Keysym keysym);

// The virtual key of a key as Windows gives it: by the key, not by the character it types with
// the modifiers held. unshifted is the keysym of the key's first level in the first group
// (kNoSymbol when it is not known), typed the keysym the key typed. Shift + 1 is then 1, Alt after
// Shift is Alt, whatever the layout makes of them; only the number pad follows what it typed, as
// NumLock decides there. A letter, digit or punctuation key whose keysym has no virtual key (a
// Cyrillic letter) is the key at its place on a US keyboard, as on Windows.
int virtualKeyOfKey(unsigned keycode, Keysym unshifted, Keysym typed);

}  // namespace quintrel::keysyms
