// Applying the hotkey list: every distinct hotkey text of the table becomes one system-wide
// hotkey of the main window, and the rows that share a text form the group it plays.
//
// Ids are the positions of the distinct texts in the order of their first rows, counted from 1.
// A text the system refuses keeps its id and its group element, so later ids stay aligned with
// their groups; the empty text takes an id too, with an empty group, and is tried as modifiers 0
// and key 0.
//
// The rows are gathered in one pass with the keyed table as the index from text to group, and each
// group is stored in it once, at the end, so a big table applies in linear time even when all rows
// share one hotkey; the keyed table ends with the same keys, values and insertion order as growing
// each group by get, append and set would leave.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hotkeytext/hotkey_text.h"
#include "keyedtable/keyed_table.h"
#include "platform/hotkey_window.h"
#include "platform/list_view.h"
#include "playback/hotkey_groups.h"
#include "playback/hotkey_registry.h"

namespace quintrel {

// Modifiers and virtual key of a hotkey text, "Win" counting as the Windows-key modifier.
KeyCombo parseHotkeyText(std::string_view text);

// A distinct hotkey text of the table that did not become a hotkey, and why: its rows never play.
struct RefusedHotkey {
  enum class Reason {
    NamesNoKey,        // the text's last piece is no key name
    SameAsEarlier,     // an earlier text of the table means the same combination and holds it
    TakenElsewhere,    // another program holds the combination
    NoSuchKey,         // the keyboard has no such key
    ChangedByDesktop,  // the desktop declined the binding or changed it
    Unknown,           // the system refused without a reason it tells
  };
  std::string text;
  Reason reason = Reason::Unknown;
  std::string earlierText;  // for SameAsEarlier: the text that holds the combination

  friend bool operator==(const RefusedHotkey&, const RefusedHotkey&) = default;
};

// Removes every hotkey of window, then registers one per distinct text of the table's hotkey
// column with handler, and rebuilds groupsByText (hotkey text -> group text) and groups. Returns
// the texts the system refused, and those that name no key, each once, in table order; the empty
// text (rows without a hotkey) is never among them.
std::vector<RefusedHotkey> applyHotkeyList(const ListView& table, HotkeyWindow& window,
                                           HotkeyRegistry& registry, KeyedTable& groupsByText,
                                           HotkeyGroups& groups, WindowProcedure& handler);

}  // namespace quintrel
