// Keys as X reports them (keycode, first-level keysym, typed keysym) read as Windows virtual keys,
// and the key grabs a hotkey is made of. No X server is needed.
#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hotkeytext/hotkey_entry_box.h"
#include "platform/fake/fake_hotkey_box.h"
#include "platform/keysyms/us_layout_keycodes.h"
#include "platform/keysyms/virtual_key_keysyms.h"
#include "platform/window_messages.h"
#include "platform/x11/lock_combinations.h"

namespace quintrel::x11 {
namespace {

using keysyms::Keysym;
using keysyms::keysymsOfVirtualKey;
using keysyms::usLayoutKeycode;
using keysyms::usLayoutVirtualKey;
using keysyms::virtualKeyOfKey;
using keysyms::virtualKeyOfKeysym;

// A key press as X reports it on a PC keyboard (keycodes are evdev codes + 8).
struct XKey {
  // Keycode 0 appears only beside kNoSymbol below, where virtualKeyOfKey has neither a place nor a
  // first level and must go by the typed keysym.
  unsigned keycode;
  Keysym unshifted;  // first level, first group
  Keysym typed;      // with what is held
};
constexpr XKey kShift{50, XK_Shift_L, XK_Shift_L};
constexpr XKey kCtrl{37, XK_Control_L, XK_Control_L};
// Held after Shift this key types Meta_L, so a reading by the typed keysym alone would take it for
// Meta; the first level says Alt.
constexpr XKey kAltAfterShift{64, XK_Alt_L, XK_Meta_L};
// Expected to read as neither modifier nor key, so AltGr + 2 gives just "2".
constexpr XKey kAltGr{108, XK_ISO_Level3_Shift, XK_ISO_Level3_Shift};

struct TypedCase {
  std::string name;
  std::vector<XKey> presses;
  // Stays "(none)" when the box never reports a text, so a silent box fails instead of matching an
  // empty expectation.
  std::string text;  // the hotkey the box accepts
};

// The text an entry box accepts for key presses, each read from what X reports.
std::string acceptedText(const std::vector<XKey>& presses) {
  FakeHotkeyBox box{"box"};
  box.focused = true;
  HotkeyEntryBoxes boxes;
  // A recognisable placeholder, overwritten only when the callback fires with the box's accepted
  // text.
  std::string accepted = "(none)";
  boxes.setup({&box}, "box", "-", [&](HotkeyBoxControl&, int, unsigned, std::string_view text) {
    accepted = std::string(text);
    return 0;
  });
  // Only key-downs are sent, never releases, so every earlier press is still held for the later
  // ones, e.g. Ctrl then Shift then Tab gives "Ctrl + Shift + Tab".
  for (const XKey& key : presses) {
    boxes.handleBoxMessage(box, msg::kWmKeyDown,
                           virtualKeyOfKey(key.keycode, key.unshifted, key.typed));
  }
  return accepted;
}

TEST(X11KeysTest, KeysTypedIntoAnEntryBoxGiveTheTextsWindowsGives) {
  // A vector rather than an array, so the punctuation cases can be appended after it.
  std::vector<TypedCase> cases = {
      {"Shift + 1 types !", {kShift, {10, XK_1, XK_exclam}}, "Shift + 1"},
      {"Shift + a letter", {kShift, {38, XK_a, XK_A}}, "Shift + A"},
      {"Alt after Shift is Alt, not Meta",
       {kShift, kAltAfterShift, {38, XK_a, XK_A}},
       "Shift + Alt + A"},
      {"AltGr is no modifier and no key", {kAltGr, {11, XK_2, XK_twosuperior}}, "2"},
      {"Ctrl + Shift + Tab types ISO_Left_Tab",
       {kCtrl, kShift, {23, XK_Tab, XK_ISO_Left_Tab}},
       "Ctrl + Shift + Tab"},
      {"a Cyrillic letter is the key at its place",
       {kCtrl, {38, XK_Cyrillic_ef, XK_Cyrillic_ef}},
       "Ctrl + A"},
      {"a digit a French layout types only with Shift", {{10, XK_ampersand, XK_ampersand}}, "1"},
      {"the pad's 1 with NumLock on", {{87, XK_KP_End, XK_KP_1}}, "Num 1"},
      {"the pad's 1 with NumLock off is End", {{87, XK_KP_End, XK_KP_End}}, "End"},
      {"the pad's . with NumLock on", {{91, XK_KP_Delete, XK_KP_Decimal}}, "Num ."},
      {"without the first level the typed keysym counts",
       {kShift, {0, keysyms::kNoSymbol, XK_F5}},
       "Shift + F5"},
  };
  // Every punctuation key of a US keyboard with Shift: its name, not the character Shift types.
  const XKey punctuation[] = {
      {47, XK_semicolon, XK_colon},     {21, XK_equal, XK_plus},
      {59, XK_comma, XK_less},          {20, XK_minus, XK_underscore},
      {60, XK_period, XK_greater},      {61, XK_slash, XK_question},
      {49, XK_grave, XK_asciitilde},    {34, XK_bracketleft, XK_braceleft},
      {51, XK_backslash, XK_bar},       {35, XK_bracketright, XK_braceright},
      {48, XK_apostrophe, XK_quotedbl},
  };
  // Index-aligned with punctuation: entry i names key i, e.g. keycode 47 (semicolon, colon)
  // expects "Shift + ;" and never ":".
  const char* names[] = {";", "=", ",", "-", ".", "/", "`", "[", "\\", "]", "'"};
  for (std::size_t i = 0; i < std::size(punctuation); ++i) {
    cases.push_back({std::string("Shift + ") + names[i],
                     {kShift, punctuation[i]},
                     std::string("Shift + ") + names[i]});
  }
  for (const TypedCase& c : cases) {
    EXPECT_EQ(acceptedText(c.presses), c.text) << c.name;
  }
}

TEST(X11KeysTest, TheNumberPadIsGrabbedInTheNumLockStateItStandsFor) {
  using Keys = std::vector<std::pair<Keysym, NumLockRule>>;
  // Copies the pairs into a vector so EXPECT_EQ can compare whole lists, in order.
  const auto keysOf = [](int virtualKey) {
    Keys keys;
    for (const auto& [keysym, rule] : keysymsOfVirtualKey(virtualKey))
      keys.emplace_back(keysym, rule);
    return keys;
  };
  // With NumLock on the pad's 1 types KP_1, so Num 1 is grabbed only in that state.
  EXPECT_EQ(keysOf(97), (Keys{{XK_KP_1, NumLockRule::On}}));         // Num 1
  EXPECT_EQ(keysOf(110), (Keys{{XK_KP_Decimal, NumLockRule::On}}));  // Num .
  // End is the main End key in any NumLock state, plus the pad's KP_End only with NumLock off,
  // when that key types End and not KP_1.
  EXPECT_EQ(keysOf(35), (Keys{{XK_End, NumLockRule::Either}, {XK_KP_End, NumLockRule::Off}}));
  EXPECT_EQ(keysOf(46), (Keys{{XK_Delete, NumLockRule::Either}, {XK_KP_Delete, NumLockRule::Off}}));
  // KP_Add types the same with NumLock on or off, so one grab at Either covers it.
  EXPECT_EQ(keysOf(107), (Keys{{XK_KP_Add, NumLockRule::Either}}));  // NumLock does not matter
  // The reverse reading: the pad's Home keysym is plain Home (36), the pad's 7 is Num 7 (103).
  EXPECT_EQ(virtualKeyOfKeysym(XK_KP_Home), 36);
  EXPECT_EQ(virtualKeyOfKeysym(XK_KP_7), 103);
}

TEST(X11KeysTest, LockCombinationsFollowTheNumLockRule) {
  // LockMask is Caps Lock; Mod2Mask and Mod5Mask stand for NumLock and ScrollLock here.
  constexpr unsigned kCaps = LockMask, kNum = Mod2Mask, kScroll = Mod5Mask;
  struct Case {
    const char* name;
    LockMasks masks;
    NumLockRule rule;
    std::vector<unsigned> combinations;
  };
  // Either gives all 2^3 = 8 subsets of the three masks; On keeps the 4 with kNum, Off the 4
  // without; a mask of 0 adds nothing, so On with no ScrollLock leaves 2.
  const Case cases[] = {
      {"every lock either way",
       {kCaps, kNum, kScroll},
       NumLockRule::Either,
       {0, kCaps, kScroll, kCaps | kScroll, kNum, kCaps | kNum, kScroll | kNum,
        kCaps | kScroll | kNum}},
      {"NumLock on",
       {kCaps, kNum, kScroll},
       NumLockRule::On,
       {kNum, kCaps | kNum, kScroll | kNum, kCaps | kScroll | kNum}},
      {"NumLock off",
       {kCaps, kNum, kScroll},
       NumLockRule::Off,
       {0, kCaps, kScroll, kCaps | kScroll}},
      {"no ScrollLock modifier", {kCaps, kNum, 0}, NumLockRule::On, {kNum, kCaps | kNum}},
      {"no NumLock modifier: nothing to tell apart", {kCaps, 0, 0}, NumLockRule::On, {0, kCaps}},
  };
  for (const Case& c : cases) {
    std::vector<unsigned> got = lockCombinations(c.masks, c.rule);
    std::vector<unsigned> expected = c.combinations;
    // Both sides are sorted, so only the set of combinations is checked and not their order.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected) << c.name;
  }
}

TEST(X11KeysTest, LettersDigitsAndPunctuationHaveTheirUsKeyboardPlaces) {
  // Evdev codes plus 8: KEY_A is 30, giving 38; KEY_Q is 16, giving 24.
  EXPECT_EQ(usLayoutKeycode('A'), 38u);
  EXPECT_EQ(usLayoutKeycode('Q'), 24u);
  EXPECT_EQ(usLayoutKeycode('1'), 10u);
  EXPECT_EQ(usLayoutKeycode('0'), 19u);
  EXPECT_EQ(usLayoutKeycode(191), 61u);   // /
  EXPECT_EQ(usLayoutKeycode(220), 51u);   // backslash
  // 0 means no place on the layout, here for a key that needs no layout lookup.
  EXPECT_EQ(usLayoutKeycode(112), 0u);    // F1 is the same key on every layout
  EXPECT_EQ(usLayoutVirtualKey(108), 0);  // right Alt, or AltGr
  std::vector<int> keys;
  for (int key = '0'; key <= '9'; ++key) keys.push_back(key);
  for (int key = 'A'; key <= 'Z'; ++key) keys.push_back(key);
  for (int key : {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222}) keys.push_back(key);
  // Each of the 10 digits, 26 letters and 11 punctuation keys must come back as itself from
  // keycode to virtual key.
  for (const int key : keys) {
    EXPECT_EQ(usLayoutVirtualKey(usLayoutKeycode(key)), key) << key;
  }
}

}  // namespace
}  // namespace quintrel::x11
