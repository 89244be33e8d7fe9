// A key combination as the system takes it for a hotkey: the ports register, report and press
// these, and the hotkey texts are read into them.
#pragma once

namespace quintrel {

// The system hotkey flags, as RegisterHotKey takes them.
enum HotkeyModifier : unsigned {
  kModAlt = 1,
  kModControl = 2,
  kModShift = 4,
  kModWin = 8,
};

// Modifier flags and a virtual-key code (0: no key).
struct KeyCombo {
  unsigned modifiers = 0;
  int key = 0;
  friend bool operator==(const KeyCombo&, const KeyCombo&) = default;
};

}  // namespace quintrel
