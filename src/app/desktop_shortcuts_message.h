// What the user is told where the desktop gives programs no system-wide hotkeys: the command that
// plays each hotkey, and where on this desktop a key is bound to a command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop_shortcuts.h"
#include "platform/list_view.h"

namespace quintrel {

// The command that plays hotkeyText in the quintrel that runs for the list of folder, as a
// desktop runs a key's command: through the shell, or split as the shell splits it (GNOME).
// sh -c 'cd "<folder>" && "<program>" --play "<hotkeyText>"', every value quoted so that no
// character of it means anything to either shell. Bytes are passed through as given (UTF-8).
std::string playCommand(std::string_view program, std::string_view folder,
                        std::string_view hotkeyText);

// The hotkey texts of table that a command can play, for the user to bind: the first text of each
// key combination, in table order; texts that name no key are left out.
std::vector<std::string> hotkeysToBind(const ListView& table);

// The message (code page 936): which hotkeys to bind to which command (commands[i] plays
// hotkeyTexts[i]; both code page 936), at most kMostRefusedHotkeysNamed of them with a word on the
// rest, and where this desktop binds keys. Empty when hotkeyTexts is.
std::string userBindsMessage(const std::vector<std::string>& hotkeyTexts,
                             const std::vector<std::string>& commands,
                             DesktopShortcuts::Settings settings);

}  // namespace quintrel
