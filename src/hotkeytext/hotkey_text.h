// Reading a hotkey text back into modifiers and a key.
//
// Modifiers and key are found independently: each modifier word counts wherever it stands in the
// text ("Ctrl", "Shift", "Alt", and "Win" where the reader takes the Windows key as a modifier);
// the key is the name of the last " + " piece. So "Shift + Ctrl + A" reads as Ctrl, Shift and A,
// "Ctrl + " as Ctrl and the Ctrl key, and "Alt + Num +" as Alt and "Num +" (the separator needs a
// space on both sides).
#pragma once

#include <string>
#include <string_view>

#include "platform/key_combo.h"

namespace quintrel {

// Whether the word "Win" counts as the Windows-key modifier (applying the list) or not (the
// entry boxes, which treat the Windows key as an ordinary key).
enum class WinWord { Ignored, IsModifier };

inline constexpr std::string_view kHotkeySeparator = " + ";

// The modifier flags whose words occur anywhere in text (case-sensitive substring search).
unsigned findModifierWords(std::string_view text, WinWord win);

// The code of the key named by the last " + " piece of text; 0 when there is no piece or the
// piece names no key.
int findHotkeyKey(std::string_view text);

// Both of the above.
KeyCombo readHotkeyText(std::string_view text, WinWord win);

// A hotkey text as a person types it outside the program (on a command line), in the program's
// own spelling: the modifier words and the key's name in any case, with or without blanks around
// "+" ("ctrl+f1", "Ctrl +F1" and "CTRL + F1" all give "Ctrl + F1"). The empty text when its last
// piece names no key, so that the caller can fall back to the text as it stands.
std::string spellHotkeyText(std::string_view typed);

// A text that readHotkeyText(WinWord::IsModifier) reads back as combo, as the table writes
// hotkeys: "Ctrl + ", "Shift + ", "Alt + ", "Win + " for those held, then the key's name.
std::string writeHotkeyText(KeyCombo combo);

}  // namespace quintrel
