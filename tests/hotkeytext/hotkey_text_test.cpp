#include "hotkeytext/hotkey_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "hotkeytext/key_names.h"

namespace quintrel {
namespace {

struct ReadCase {
  std::string text;
  unsigned modifiers;  // with "Win" taken as a modifier
  int key;
};

class ReadHotkeyTextTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadHotkeyTextTest, FindsModifiersAnywhereAndTheKeyInTheLastPiece) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(readHotkeyText(c.text, WinWord::IsModifier), (KeyCombo{c.modifiers, c.key}));
  EXPECT_EQ(readHotkeyText(c.text, WinWord::Ignored), (KeyCombo{c.modifiers & ~kModWin, c.key}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadHotkeyTextTest,
    ::testing::Values(ReadCase{"Ctrl + A", kModControl, 65}, ReadCase{"F5", 0, 116},
                      ReadCase{"Ctrl + Shift + F1", kModControl | kModShift, 112},
                      ReadCase{"Alt + Num +", kModAlt, 107},  // "Num +" has no space after its "+"
                      ReadCase{"Ctrl + ", kModControl, 17},   // the empty rest is dropped
                      ReadCase{"Ctrl", kModControl, 17}, ReadCase{"Shift", kModShift, 16},
                      ReadCase{"Win", kModWin, 91},
                      ReadCase{"Ctrl + Win", kModControl | kModWin, 91},
                      ReadCase{"Ctrl+A", kModControl, 0},  // one piece, which is no key name
                      ReadCase{"", 0, 0},
                      ReadCase{"\xC7\xEB\xB0\xB4\xCF\xC2\xC8\xC8\xBC\xFC", 0, 0},  // 请按下热键
                      ReadCase{"Shift + Ctrl + A", kModControl | kModShift, 65},
                      ReadCase{"Ctrl + Shift + Alt + \xA1\xFB", kModControl | kModShift | kModAlt,
                               37},
                      ReadCase{"A + Ctrl", kModControl, 17},  // words count wherever they stand
                      ReadCase{"ctrl + a", 0, 0},             // case matters
                      ReadCase{"Shift + Alt + Num 7", kModShift | kModAlt, 103},
                      ReadCase{"Alt +  + ", kModAlt, 0}));  // last piece is empty

TEST(ReadHotkeyText, FormattedTextReadsBackAsItsCombo) {
  for (int code = 1; code < 256; ++code) {
    if (keyNameFromCode(code).empty()) continue;
    for (int held = 0; held < 8; ++held) {
      const bool ctrl = held & 1, shift = held & 2, alt = held & 4;
      const KeyCombo read =
          readHotkeyText(formatHotkeyText(ctrl, shift, alt, code), WinWord::IsModifier);
      EXPECT_EQ(read.key, code);
      const unsigned held_flags =
          (ctrl ? kModControl : 0u) | (shift ? kModShift : 0u) | (alt ? kModAlt : 0u);
      EXPECT_EQ(read.modifiers & held_flags, held_flags) << code;
    }
  }
}

// Texts typed outside the program read as the program spells them, so that they meet the table's
// texts by their combination; what names no key gives nothing.
TEST(SpellHotkeyText, TypedTextsTakeTheProgramsSpelling) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ctrl + F1", "Ctrl + F1"},
      {"ctrl+f1", "Ctrl + F1"},
      {"  CTRL +F1 ", "Ctrl + F1"},
      {"shift+alt+num 7", "Shift + Alt + Num 7"},
      {"alt+num+", "Alt + Num +"},  // the key's own "+" is no separator
      {"ctrl + -", "Ctrl + -"},
      {"win+a", "Win + A"},
      {"ctrl+shift", "Ctrl + Shift"},        // the last piece is the key, a modifier's key too
      {"ctrl+\xA1\xFB", "Ctrl + \xA1\xFB"},  // the left arrow, a double-byte name
      {"pgup", "PgUp"},
      {"ctrl+f13", ""},
      {"ctrl+", ""},
      {"Ctrl + Foo", ""},
      {"", ""},
  };
  for (const auto& [typed, spelled] : cases) {
    EXPECT_EQ(spellHotkeyText(typed), spelled) << typed;
  }
}

// A hotkey named to the desktop by its combination (the command that plays it) finds that
// combination again, the Windows key included.
TEST(WriteHotkeyText, ReadsBackAsItsComboWithEveryModifier) {
  for (int code = 1; code < 256; ++code) {
    const std::string_view name = keyNameFromCode(code);
    if (name.empty()) continue;
    // A key whose own name holds a modifier's word reads as holding that modifier too.
    const unsigned named = findModifierWords(name, WinWord::IsModifier);
    for (unsigned modifiers = 0; modifiers < 16; ++modifiers) {
      const KeyCombo combo{modifiers, code};
      EXPECT_EQ(readHotkeyText(writeHotkeyText(combo), WinWord::IsModifier),
                (KeyCombo{modifiers | named, code}))
          << writeHotkeyText(combo);
    }
  }
  EXPECT_EQ(writeHotkeyText({kModControl | kModWin, 0x70}), "Ctrl + Win + F1");
}

}  // namespace
}  // namespace quintrel
