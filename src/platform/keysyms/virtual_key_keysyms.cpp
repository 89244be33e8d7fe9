/*
 * Translates between Windows virtual-key codes and XKB keysyms in both directions. Contiguous
 * ranges (digits, letters, keypad digits, F keys) are computed arithmetically, and all other keys
 * come from one table read both ways. virtualKeyOfKey builds on virtualKeyOfKeysym and falls back
 * to the key's US-layout place when a keysym has no virtual key.
 */
#include "platform/keysyms/virtual_key_keysyms.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/keysyms/us_layout_keycodes.h"

namespace quintrel::keysyms {
namespace {

// One table row; numLock says in which NumLock state the keysym stands for the virtual key, and
// defaults to either state.
struct KeyPair {
  int virtualKey;
  Keysym keysym;
  NumLockRule numLock = NumLockRule::Either;
};

// Short names that keep the table rows on one line.
constexpr NumLockRule kOn = NumLockRule::On;
constexpr NumLockRule kOff = NumLockRule::Off;

// Keys named one by one; digits, letters, keypad digits and F keys follow by rule below. Where a
// virtual key stands for two X keys, both are listed, the usual one first.
constexpr KeyPair kPairs[] = {
    {8, XKB_KEY_BackSpace},
    {9, XKB_KEY_Tab},
    {12, XKB_KEY_Clear},
    {12, XKB_KEY_KP_Begin, kOff},
    {13, XKB_KEY_Return},
    {13, XKB_KEY_KP_Enter},
    {16, XKB_KEY_Shift_L},
    {16, XKB_KEY_Shift_R},
    {17, XKB_KEY_Control_L},
    {17, XKB_KEY_Control_R},
    {18, XKB_KEY_Alt_L},
    {18, XKB_KEY_Alt_R},
    {19, XKB_KEY_Pause},
    {20, XKB_KEY_Caps_Lock},
    {27, XKB_KEY_Escape},
    {32, XKB_KEY_space},
    {33, XKB_KEY_Prior},
    {33, XKB_KEY_KP_Prior, kOff},
    {34, XKB_KEY_Next},
    {34, XKB_KEY_KP_Next, kOff},
    {35, XKB_KEY_End},
    {35, XKB_KEY_KP_End, kOff},
    {36, XKB_KEY_Home},
    {36, XKB_KEY_KP_Home, kOff},
    {37, XKB_KEY_Left},
    {37, XKB_KEY_KP_Left, kOff},
    {38, XKB_KEY_Up},
    {38, XKB_KEY_KP_Up, kOff},
    {39, XKB_KEY_Right},
    {39, XKB_KEY_KP_Right, kOff},
    {40, XKB_KEY_Down},
    {40, XKB_KEY_KP_Down, kOff},
    {44, XKB_KEY_Print},
    {45, XKB_KEY_Insert},
    {45, XKB_KEY_KP_Insert, kOff},
    {46, XKB_KEY_Delete},
    {46, XKB_KEY_KP_Delete, kOff},
    {91, XKB_KEY_Super_L},
    {92, XKB_KEY_Super_R},
    {93, XKB_KEY_Menu},
    {106, XKB_KEY_KP_Multiply},
    {107, XKB_KEY_KP_Add},
    {108, XKB_KEY_KP_Separator},
    {109, XKB_KEY_KP_Subtract},
    {110, XKB_KEY_KP_Decimal, kOn},
    {111, XKB_KEY_KP_Divide},
    {144, XKB_KEY_Num_Lock},
    {145, XKB_KEY_Scroll_Lock},
    {173, XKB_KEY_XF86AudioMute},
    {174, XKB_KEY_XF86AudioLowerVolume},
    {175, XKB_KEY_XF86AudioRaiseVolume},
    {176, XKB_KEY_XF86AudioNext},
    {177, XKB_KEY_XF86AudioPrev},
    {178, XKB_KEY_XF86AudioStop},
    {179, XKB_KEY_XF86AudioPlay},
    {181, XKB_KEY_XF86AudioMedia},
    {186, XKB_KEY_semicolon},
    {187, XKB_KEY_equal},
    {188, XKB_KEY_comma},
    {189, XKB_KEY_minus},
    {190, XKB_KEY_period},
    {191, XKB_KEY_slash},
    {192, XKB_KEY_grave},
    {219, XKB_KEY_bracketleft},
    {220, XKB_KEY_backslash},
    {221, XKB_KEY_bracketright},
    {222, XKB_KEY_apostrophe},
};

// The number pad's keysyms: they follow NumLock (and Shift), so its keys are read by what they
// typed, not by their first level.
bool isKeypadKeysym(Keysym keysym) {
  // Relies on XKB placing every keypad keysym, from KP_Space to KP_Equal, in one contiguous block;
  // KP_Home and KP_7 both fall inside it.
  return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_Equal;
}

}  // namespace

// Range cases return a single keysym. Example: 100 gives KP_0 + 4, that is KP_4, valid only with
// NumLock on; 115 gives F1 + 3, that is F4.
std::vector<KeysymOfVirtualKey> keysymsOfVirtualKey(int virtualKey) {
  if (virtualKey >= '0' && virtualKey <= '9') {
    return {{static_cast<Keysym>(XKB_KEY_0 + virtualKey - '0'), NumLockRule::Either}};
  }
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    return {{static_cast<Keysym>(XKB_KEY_a + virtualKey - 'A'), NumLockRule::Either}};
  }
  if (virtualKey >= 96 && virtualKey <= 105) {
    return {{static_cast<Keysym>(XKB_KEY_KP_0 + virtualKey - 96), NumLockRule::On}};
  }
  if (virtualKey >= 112 && virtualKey <= 135) {  // F1 .. F24
    return {{static_cast<Keysym>(XKB_KEY_F1 + virtualKey - 112), NumLockRule::Either}};
  }
  // Collects every table row for the code, in table order, so the usual keysym comes first; a code
  // with no row yields an empty vector.
  std::vector<KeysymOfVirtualKey> keysyms;
  for (const KeyPair& pair : kPairs) {
    if (pair.virtualKey == virtualKey) keysyms.push_back({pair.keysym, pair.numLock});
  }
  return keysyms;
}

// Upper- and lower-case letters both map to 'A'..'Z'. The ranges are checked before the table, so
// keypad digits never reach it.
int virtualKeyOfKeysym(Keysym keysym) {
  if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9)
    return static_cast<int>('0' + (keysym - XKB_KEY_0));
  if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z)
    return static_cast<int>('A' + (keysym - XKB_KEY_a));
  if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z)
    return static_cast<int>('A' + (keysym - XKB_KEY_A));
  if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
    return static_cast<int>(96 + (keysym - XKB_KEY_KP_0));
  if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24)
    return static_cast<int>(112 + (keysym - XKB_KEY_F1));
  // Returns the first matching row; KP_Enter gives 13, the same as Return.
  for (const KeyPair& pair : kPairs) {
    if (pair.keysym == keysym) return pair.virtualKey;
  }
  return 0;
}

// Example: a keypad key whose first level is KP_Home, typed as KP_7 with NumLock on, is read by
// the typed keysym and gives 103. With NumLock off it types KP_Home and gives 36.
int virtualKeyOfKey(unsigned keycode, Keysym unshifted, Keysym typed) {
  // When typed is also kNoSymbol, the lookup gives 0 and the keycode decides.
  const bool byTyped = unshifted == kNoSymbol || (isKeypadKeysym(unshifted) && typed != kNoSymbol);
  const int key = virtualKeyOfKeysym(byTyped ? typed : unshifted);
  // A keysym outside the table, such as a Cyrillic letter at keycode 24, falls back to its place
  // and gives 'Q'.
  return key != 0 ? key : usLayoutVirtualKey(keycode);
}

}  // namespace quintrel::keysyms
