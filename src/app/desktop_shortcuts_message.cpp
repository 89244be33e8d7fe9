/*
 * Builds the message for a desktop that gives programs no system-wide hotkeys. hotkeysToBind picks
 * one hotkey text per key combination from the table. playCommand turns a text into a shell
 * command that enters the list's folder and runs the program with --play. userBindsMessage pairs
 * texts with commands and ends with where this desktop binds keys. Each value is quoted twice: in
 * double quotes inside the script, and the whole script in single quotes for sh -c.
 */
#include "app/desktop_shortcuts_message.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "app/app_texts.h"
#include "app/refused_hotkeys_message.h"
#include "playback/hotkey_list_applier.h"
#include "table/hotkey_columns.h"

namespace quintrel {
namespace {

// Inside double quotes the shell still gives \ " $ and ` their meaning.
std::string doubleQuoted(std::string_view value) {
  std::string quoted = "\"";
  for (const char c : value) {
    // Only these four are escaped with a backslash; every other byte, UTF-8 included, is copied as
    // it is, so a$b becomes "a\$b".
    if (c == '\\' || c == '"' || c == '$' || c == '`') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// Inside single quotes nothing has a meaning but the closing quote, which is written as a quoted
// quote between two quoted parts.
std::string singleQuoted(std::string_view value) {
  std::string quoted = "'";
  for (const char c : value) {
    if (c == '\'') {
      // A single quote closes the quoted part, adds an escaped quote and reopens it: it's becomes
      // 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + '\'';
}

std::string_view settingsText(DesktopShortcuts::Settings settings) {
  switch (settings) {
    case DesktopShortcuts::Settings::Gnome:
      return texts::kBindInGnome;
    case DesktopShortcuts::Settings::Sway:
      return texts::kBindInSway;
    case DesktopShortcuts::Settings::Hyprland:
      return texts::kBindInHyprland;
    case DesktopShortcuts::Settings::Other:
      break;
  }
  return texts::kBindInOther;
}

}  // namespace

std::string playCommand(std::string_view program, std::string_view folder,
                        std::string_view hotkeyText) {
  // With folder /a, program /q and text Ctrl + F1 the result is sh -c 'cd "/a" && "/q" --play
  // "Ctrl + F1"'; the && keeps the program from running when the cd fails.
  const std::string script = "cd " + doubleQuoted(folder) + " && " + doubleQuoted(program) +
                             " --play " + doubleQuoted(hotkeyText);
  return "sh -c " + singleQuoted(script);
}

std::vector<std::string> hotkeysToBind(const ListView& table) {
  std::vector<std::string> texts;
  std::unordered_set<std::uint64_t> seen;
  for (int row = 0; row < table.GetCount(); ++row) {
    std::string text = table.GetCaption(row, kColumnHotkey);
    const KeyCombo combo = parseHotkeyText(text);
    // Texts that parse to no key are dropped, since no command can play them.
    if (combo.key == 0) continue;
    // Modifiers fill the high 32 bits and the key the low 32, so two spellings of one combination
    // give the same number and only the first row's text is kept.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(combo.modifiers) << 32) | static_cast<std::uint32_t>(combo.key);
    if (seen.insert(key).second) texts.push_back(std::move(text));
  }
  return texts;
}

std::string userBindsMessage(const std::vector<std::string>& hotkeyTexts,
                             const std::vector<std::string>& commands,
                             DesktopShortcuts::Settings settings) {
  if (hotkeyTexts.empty()) return {};
  std::string text(texts::kUserBindsIntro);
  text += '\n';
  std::size_t named = 0;
  // Stops at the shorter of the two vectors or at the cap, whichever comes first; named then
  // counts the pairs written.
  for (; named < hotkeyTexts.size() && named < commands.size() && named < kMostRefusedHotkeysNamed;
       ++named) {
    text += '\n';
    text += hotkeyTexts[named];
    text += texts::kFullWidthColon;
    text += '\n';
    text += commands[named];
  }
  // Any text left without a command, whether from the cap or from too few commands, adds the note
  // on the rest.
  if (named < hotkeyTexts.size()) {
    text += "\n\n";
    text += texts::kUserBindsMore;
  }
  text += "\n\n";
  text += texts::kUserBindsWhere;
  text += settingsText(settings);
  return text;
}

}  // namespace quintrel
