// The message that names the hotkeys an apply could not register, so that a user whose hotkey
// does nothing learns which one and why.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/desktop_refusal.h"
#include "playback/hotkey_list_applier.h"

namespace quintrel {

// At most this many hotkeys are named; the rest are counted, so a long list stays readable.
inline constexpr std::size_t kMostRefusedHotkeysNamed = 10;

// The text (code page 936) for refused, in its order: one line per hotkey with its reason, and a
// count of those left unnamed. Empty when nothing was refused.
std::string refusedHotkeysMessage(const std::vector<RefusedHotkey>& refused);

// The same message for hotkeys (hotkeyTexts, as the table writes them) that an apply accepted and
// the desktop then left without a key, all for one reason; it ends saying that the next apply asks
// for them again. Empty when hotkeyTexts is.
std::string unboundHotkeysMessage(const std::vector<std::string>& hotkeyTexts,
                                  const DesktopRefusal& refusal);

}  // namespace quintrel
