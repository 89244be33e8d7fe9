#include "playback/hotkey_list_applier.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "playback/hotkey_grouping.h"

namespace quintrel {
namespace {

// A combination as one number, for the map of who holds what.
using ComboKey = std::uint64_t;
ComboKey comboKey(KeyCombo combo) {
  return (static_cast<std::uint64_t>(combo.modifiers) << 32) |
         static_cast<std::uint32_t>(combo.key);
}

// Which text holds a combination, to name the earlier row when a later text is refused. The
// registrations are only noted as they happen: an apply that nothing refuses (the usual one)
// never builds the index, which the first refusal builds and later ones keep up to date.
class ComboHolders {
 public:
  explicit ComboHolders(std::size_t expected) { registered_.reserve(expected); }

  void note(KeyCombo combo, const std::string& text) {
    registered_.emplace_back(comboKey(combo), &text);
  }
  // The first text registered for combo; null when none was.
  const std::string* holderOf(KeyCombo combo) {
    for (; indexed_ < registered_.size(); ++indexed_) {
      index_.try_emplace(registered_[indexed_].first, registered_[indexed_].second);
    }
    const auto found = index_.find(comboKey(combo));
    return found != index_.end() ? found->second : nullptr;
  }

 private:
  std::vector<std::pair<ComboKey, const std::string*>> registered_;
  std::unordered_map<ComboKey, const std::string*> index_;
  std::size_t indexed_ = 0;
};

RefusedHotkey::Reason reasonOf(HotkeyRefusal refusal) {
  switch (refusal) {
    case HotkeyRefusal::TakenElsewhere:
      return RefusedHotkey::Reason::TakenElsewhere;
    case HotkeyRefusal::NoSuchKey:
      return RefusedHotkey::Reason::NoSuchKey;
    case HotkeyRefusal::ChangedByDesktop:
      return RefusedHotkey::Reason::ChangedByDesktop;
    case HotkeyRefusal::Unknown:
      break;
  }
  return RefusedHotkey::Reason::Unknown;
}

// Why text was refused. The program's own reasons come first: the system would only say that the
// combination is taken, also when an earlier row of this table took it.
RefusedHotkey describeRefusal(const std::string& text, KeyCombo combo, HotkeyRefusal refusal,
                              ComboHolders& holders) {
  RefusedHotkey refused{text, reasonOf(refusal), {}};
  if (combo.key == 0) {
    refused.reason = RefusedHotkey::Reason::NamesNoKey;
  } else if (const std::string* holder = holders.holderOf(combo)) {
    refused.reason = RefusedHotkey::Reason::SameAsEarlier;
    refused.earlierText = *holder;
  }
  return refused;
}

}  // namespace

KeyCombo parseHotkeyText(std::string_view text) {
  return readHotkeyText(text, WinWord::IsModifier);
}

std::vector<RefusedHotkey> applyHotkeyList(const ListView& table, HotkeyWindow& window,
                                           HotkeyRegistry& registry, KeyedTable& groupsByText,
                                           HotkeyGroups& groups, WindowProcedure& handler) {
  registry.removeAllHotkeys(window);
  groupsByText.clear();
  groupsByText.create(KeyKind::Text, ValueKind::Text, 64);

  // Without the keyed table (no memory for it) every distinct text still takes its id, so the rows
  // are then grouped without it.
  RowGroups gathered;
  if (!groupRowsWithTable(table, groupsByText, gathered)) gathered = groupRowsBySorting(table);
  groups.clear();
  groups.reserve(gathered.texts.size());
  std::vector<RefusedHotkey> refused;
  ComboHolders holders(gathered.texts.size());
  for (std::size_t i = 0; i < gathered.texts.size(); ++i) {
    const std::string& text = gathered.texts[i];
    // The table ends with each text's group in place of its number, and the group is what the
    // table holds: nothing for the empty text, which the table refuses as a key, and nothing at
    // all when the table could not be created. A text it cannot store the group for leaves it.
    const Key key = Key::ofText(text);
    if (groupsByText.set(key, Value::ofText(gathered.rows[i])) != SetResult::Refused) {
      groups.push_back(std::move(gathered.rows[i]));
    } else {
      groupsByText.remove(key);
      groups.emplace_back();
    }
    const KeyCombo combo = parseHotkeyText(text);
    const bool registered =
        registry.addHotkey(window, combo.modifiers, combo.key, &handler, static_cast<int>(i + 1));
    // A text that names no key never plays, whatever the system made of key 0.
    if (registered && combo.key != 0) {
      holders.note(combo, text);
    } else if (!text.empty()) {
      refused.push_back(describeRefusal(text, combo, window.lastRefusal(), holders));
    }
  }
  return refused;
}

}  // namespace quintrel
