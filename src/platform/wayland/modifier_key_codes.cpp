/*
 * Turns each modifier bit set in the mask into its left and right key codes, in the order Control,
 * Shift, Alt, Win. For example, kModControl | kModAlt gives KEY_LEFTCTRL, KEY_RIGHTCTRL,
 * KEY_LEFTALT, KEY_RIGHTALT, and bits outside these four are ignored.
 */
#include "platform/wayland/modifier_key_codes.h"

#include <linux/input-event-codes.h>

#include "platform/key_combo.h"

namespace quintrel::wayland {

std::vector<int> modifierKeyCodes(unsigned modifiers) {
  struct Keys {
    unsigned modifier;
    int left;
    int right;
  };
  constexpr Keys kKeys[] = {{kModControl, KEY_LEFTCTRL, KEY_RIGHTCTRL},
                            {kModShift, KEY_LEFTSHIFT, KEY_RIGHTSHIFT},
                            {kModAlt, KEY_LEFTALT, KEY_RIGHTALT},
                            {kModWin, KEY_LEFTMETA, KEY_RIGHTMETA}};
  std::vector<int> codes;
  for (const Keys& keys : kKeys) {
    if ((modifiers & keys.modifier) == 0) continue;
    codes.push_back(keys.left);
    codes.push_back(keys.right);
  }
  return codes;
}

}  // namespace quintrel::wayland
