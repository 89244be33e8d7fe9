// The hotkeys the last apply made, by id, so that one can be played by its text as if it had been
// pressed (`quintrel --play TEXT`).
//
// They count from an apply until "卸载所有热键", whether or not the system gave each a binding:
// where the desktop has no shortcuts of its own to offer, binding a key to the command in the
// desktop's settings is how the user gets a hotkey at all. A text finds its hotkey by the key
// combination it reads as (in any case and spacing, "ctrl+f1" finds "Ctrl + F1"), the first one of
// that combination as a press finds it; a text that names no key finds a hotkey of exactly that
// text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/play_answer.h"
#include "platform/key_combo.h"
#include "platform/list_view.h"
#include "playback/hotkey_groups.h"

namespace quintrel {

class AppliedHotkeys {
 public:
  struct Match {
    PlayAnswer answer = PlayAnswer::NotApplied;  // Accepted when found, else why not
    int id = 0;                                  // the hotkey's id, when found
    unsigned modifiers = 0;                      // its modifiers, as a press reports them
  };

  // The list was applied: groups as the apply left them, from table as it is right after.
  void applied(const ListView& table, const HotkeyGroups& groups);
  // The hotkeys were taken away.
  void removed();

  Match find(std::string_view text) const;

 private:
  struct Hotkey {
    std::string text;  // empty for a group that plays nothing
    KeyCombo combo;
  };
  enum class State { NeverApplied, Applied, Removed };

  State state_ = State::NeverApplied;
  std::vector<Hotkey> hotkeys_;  // by id - 1
};

}  // namespace quintrel
