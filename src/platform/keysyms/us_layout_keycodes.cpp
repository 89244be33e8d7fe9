/*
 * Maps Windows virtual-key codes of the letter, digit and punctuation keys to the keycodes those
 * keys have on a US keyboard, and back. Both directions walk the same four rows, reading each
 * key's virtual key off the character it types unshifted.
 */
#include "platform/keysyms/us_layout_keycodes.h"

#include <string_view>

namespace quintrel::keysyms {
namespace {

// The rows of a US keyboard from their first keycode, each key by what it types unshifted.
struct KeyRow {
  // Keycode of the row's first key; each following character sits one keycode higher.
  unsigned firstKeycode;
  std::string_view keys;
};
constexpr KeyRow kRows[] = {
    {10, "1234567890-="},
    {24, "qwertyuiop[]"},
    {38, "asdfghjkl;'`"},
    {51, "\\zxcvbnm,./"},
};

// Digits and upper-case letters are their own virtual-key codes, so '7' gives 55 and 'q' gives 'Q'
// (81); any character not listed gives 0.
int virtualKeyOfCharacter(char character) {
  if (character >= '0' && character <= '9') return character;
  if (character >= 'a' && character <= 'z') return character - 'a' + 'A';
  switch (character) {
    case ';':
      return 186;
    case '=':
      return 187;
    case ',':
      return 188;
    case '-':
      return 189;
    case '.':
      return 190;
    case '/':
      return 191;
    case '`':
      return 192;
    case '[':
      return 219;
    case '\\':
      return 220;
    case ']':
      return 221;
    case '\'':
      return 222;
    default:
      return 0;
  }
}

}  // namespace

// 0 is rejected first, since an unlisted character also yields 0. Example: 'Q' matches 'q' at
// index 0 of the row starting at 24, giving 24.
unsigned usLayoutKeycode(int virtualKey) {
  if (virtualKey == 0) return 0;
  for (const KeyRow& row : kRows) {
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
      if (virtualKeyOfCharacter(row.keys[i]) == virtualKey) {
        return row.firstKeycode + static_cast<unsigned>(i);
      }
    }
  }
  return 0;
}

// Keycodes between rows find none: the first row ends at 21, so 22 and 23 give 0, as does 50.
int usLayoutVirtualKey(unsigned keycode) {
  for (const KeyRow& row : kRows) {
    if (keycode >= row.firstKeycode && keycode - row.firstKeycode < row.keys.size()) {
      return virtualKeyOfCharacter(row.keys[keycode - row.firstKeycode]);
    }
  }
  return 0;
}

}  // namespace quintrel::keysyms
