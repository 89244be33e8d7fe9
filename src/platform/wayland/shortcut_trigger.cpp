#include "platform/wayland/shortcut_trigger.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "platform/key_combo.h"
#include "platform/keysyms/keysym_name.h"
#include "platform/keysyms/virtual_key_keysyms.h"

namespace quintrel::wayland {
namespace {

std::string lowered(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// The pieces of a trigger or a description, lower-cased: "<Control><Shift>F1" and
// "Ctrl + Shift + F1" both give control, shift, f1.
std::vector<std::string> piecesOf(std::string_view text) {
  std::vector<std::string> pieces;
  std::string piece;
  const auto flush = [&] {
    if (!piece.empty()) pieces.push_back(lowered(piece));
    piece.clear();
  };
  for (const char c : text) {
    if (c == '+' || c == '<' || c == '>' || c == ' ') {
      flush();
    } else {
      piece += c;
    }
  }
  flush();
  return pieces;
}

// The one name of a modifier, or the empty text for a piece that names none.
std::string modifierOf(const std::string& piece) {
  if (piece == "ctrl" || piece == "control" || piece == "primary") return "ctrl";
  if (piece == "alt" || piece == "mod1") return "alt";
  if (piece == "shift") return "shift";
  if (piece == "logo" || piece == "super" || piece == "meta" || piece == "win" || piece == "mod4") {
    return "logo";
  }
  return {};
}

// A key name that every desktop writes alike: one letter or digit, or F1 .. F24.
bool isPlainKeyName(const std::string& key) {
  if (key.size() == 1) return std::isalnum(static_cast<unsigned char>(key[0])) != 0;
  return key.size() <= 3 && key[0] == 'f' &&
         std::all_of(key.begin() + 1, key.end(), [](unsigned char c) { return std::isdigit(c); });
}

struct ReadTrigger {
  std::set<std::string> modifiers;
  std::string key;
};

ReadTrigger readTrigger(std::string_view text) {
  ReadTrigger read;
  for (const std::string& piece : piecesOf(text)) {
    const std::string modifier = modifierOf(piece);
    if (modifier.empty()) {
      read.key = piece;
    } else {
      read.modifiers.insert(modifier);
    }
  }
  return read;
}

}  // namespace

std::string shortcutTrigger(unsigned modifiers, int virtualKey) {
  const std::vector<keysyms::KeysymOfVirtualKey> found = keysyms::keysymsOfVirtualKey(virtualKey);
  if (found.empty()) return {};
  const std::string name = keysyms::keysymName(found.front().keysym);
  if (name.empty()) return {};
  std::string trigger;
  if ((modifiers & kModControl) != 0) trigger += "CTRL+";
  if ((modifiers & kModAlt) != 0) trigger += "ALT+";
  if ((modifiers & kModShift) != 0) trigger += "SHIFT+";
  if ((modifiers & kModWin) != 0) trigger += "LOGO+";
  return trigger + name;
}

bool desktopChangedTrigger(std::string_view trigger, std::string_view description) {
  const ReadTrigger asked = readTrigger(trigger);
  const ReadTrigger bound = readTrigger(description);
  if (asked.modifiers != bound.modifiers) return true;
  return isPlainKeyName(asked.key) && asked.key != bound.key;
}

}  // namespace quintrel::wayland
