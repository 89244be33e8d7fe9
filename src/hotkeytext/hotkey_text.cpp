#include "hotkeytext/hotkey_text.h"

#include <array>

#include "hotkeytext/key_names.h"
#include "text/compare.h"
#include "text/split.h"

namespace quintrel {
namespace {

// text without ASCII spaces and tabs; neither is ever the second byte of a double-byte character.
std::string withoutBlanks(std::string_view text) {
  std::string compact;
  for (const char c : text) {
    if (c != ' ' && c != '\t') compact += c;
  }
  return compact;
}

}  // namespace

unsigned findModifierWords(std::string_view text, WinWord win) {
  unsigned modifiers = 0;
  if (text.find("Ctrl") != std::string_view::npos) modifiers |= kModControl;
  if (text.find("Shift") != std::string_view::npos) modifiers |= kModShift;
  if (text.find("Alt") != std::string_view::npos) modifiers |= kModAlt;
  if (win == WinWord::IsModifier && text.find("Win") != std::string_view::npos) {
    modifiers |= kModWin;
  }
  return modifiers;
}

int findHotkeyKey(std::string_view text) {
  std::string_view last;
  return lastPiece(text, kHotkeySeparator, last) ? keyCodeFromName(last) : 0;
}

KeyCombo readHotkeyText(std::string_view text, WinWord win) {
  return KeyCombo{findModifierWords(text, win), findHotkeyKey(text)};
}

std::string spellHotkeyText(std::string_view typed) {
  static constexpr std::array<std::string_view, 4> kModifierWords = {"Ctrl", "Shift", "Alt", "Win"};
  const std::string compact = withoutBlanks(typed);
  std::string_view rest = compact;
  std::string spelled;
  // Leading modifier words, each with its "+"; the last piece is always the key, even where it is
  // a modifier's own key ("ctrl+shift" is Ctrl and the Shift key).
  for (bool peeled = true; peeled;) {
    peeled = false;
    for (const std::string_view word : kModifierWords) {
      if (rest.size() > word.size() + 1 && rest[word.size()] == '+' &&
          equalIgnoringCase(rest.substr(0, word.size()), word)) {
        spelled.append(word).append(kHotkeySeparator);
        rest.remove_prefix(word.size() + 1);
        peeled = true;
      }
    }
  }
  for (int code = 1; code < 256; ++code) {
    const std::string_view name = keyNameFromCode(code);
    if (!name.empty() && equalIgnoringCase(withoutBlanks(name), rest)) return spelled.append(name);
  }
  return {};
}

std::string writeHotkeyText(KeyCombo combo) {
  std::string text(modifierPrefix((combo.modifiers & kModControl) != 0,
                                  (combo.modifiers & kModShift) != 0,
                                  (combo.modifiers & kModAlt) != 0));
  if ((combo.modifiers & kModWin) != 0) text += "Win + ";
  text += keyNameFromCode(combo.key);
  return text;
}

}  // namespace quintrel
