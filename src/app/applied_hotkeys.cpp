#include "app/applied_hotkeys.h"

#include <cstddef>
#include <utility>

#include "hotkeytext/hotkey_text.h"
#include "playback/hotkey_list_applier.h"
#include "table/hotkey_columns.h"
#include "text/numbers.h"
#include "text/split.h"

namespace quintrel {

void AppliedHotkeys::applied(const ListView& table, const HotkeyGroups& groups) {
  state_ = State::Applied;
  hotkeys_.clear();
  hotkeys_.reserve(groups.size());
  for (const std::string& group : groups) {
    // A group is the rows of one text: its first row names it.
    std::string_view first;
    forEachPiece(group, ",", [&first](std::string_view piece) {
      if (first.empty()) first = piece;
    });
    std::string text =
        first.empty() ? std::string() : table.GetCaption(textToInt(first), kColumnHotkey);
    const KeyCombo combo = parseHotkeyText(text);
    hotkeys_.push_back({std::move(text), combo});
  }
}

void AppliedHotkeys::removed() {
  if (state_ == State::Applied) state_ = State::Removed;
  hotkeys_.clear();
}

AppliedHotkeys::Match AppliedHotkeys::find(std::string_view text) const {
  if (const auto refused = refusedPlayText(text)) return {*refused};
  if (state_ == State::NeverApplied) return {PlayAnswer::NothingApplied};
  if (state_ == State::Removed) return {PlayAnswer::HotkeysRemoved};
  const auto found = [this](std::size_t index) {
    return Match{PlayAnswer::Accepted, static_cast<int>(index + 1),
                 hotkeys_[index].combo.modifiers};
  };
  const std::string spelled = spellHotkeyText(text);
  const KeyCombo combo = parseHotkeyText(spelled);
  if (combo.key != 0) {
    for (std::size_t index = 0; index < hotkeys_.size(); ++index) {
      if (!hotkeys_[index].text.empty() && hotkeys_[index].combo == combo) return found(index);
    }
  }
  for (std::size_t index = 0; index < hotkeys_.size(); ++index) {
    if (hotkeys_[index].text == text) return found(index);
  }
  return {PlayAnswer::NotApplied};
}

}  // namespace quintrel
