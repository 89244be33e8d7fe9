#include "playback/hotkey_grouping.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "table/hotkey_columns.h"
#include "text/numbers.h"

namespace quintrel {

std::size_t RowGroups::add(std::string text) {
  texts.push_back(std::move(text));
  rows.emplace_back();
  return texts.size() - 1;
}

void RowGroups::addRow(std::size_t group, int row) {
  std::string& list = rows[group];
  if (!list.empty()) list += ',';
  list += intToText(row);
}

bool groupRowsWithTable(const ListView& table, KeyedTable& groupsByText, RowGroups& groups) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // The table refuses the empty text as a key, so its group is remembered here.
  std::size_t emptyGroup = kNone;
  std::size_t group = kNone;
  ValueCopy stored;
  const int count = table.GetCount();
  for (int row = 0; row < count; ++row) {
    std::string text = table.GetCaption(row, kColumnHotkey);
    // A hotkey's rows mostly stand together (recorded clicks are added as one run), so a row with
    // the text of the row before joins that row's group without a lookup.
    if (group == kNone || text != groups.texts[group]) {
      if (text.empty()) {
        if (emptyGroup == kNone) emptyGroup = groups.add(std::move(text));
        group = emptyGroup;
      } else if (const Key key = Key::ofText(text); groupsByText.getInto(key, stored)) {
        std::from_chars(stored.bytes->data(), stored.bytes->data() + stored.bytes->size(), group);
      } else {
        // A new text: its group number is the next one.
        char number[16];
        const auto end = std::to_chars(number, number + sizeof number, groups.texts.size()).ptr;
        if (groupsByText.set(key, Value::ofRun(number, static_cast<std::size_t>(end - number))) !=
            SetResult::Added) {
          return false;
        }
        group = groups.add(std::move(text));
      }
    }
    groups.addRow(group, row);
  }
  return true;
}

RowGroups groupRowsBySorting(const ListView& table) {
  // Each row's text beside its index, sorted by text and, within a text, by index.
  const int count = table.GetCount();
  std::vector<std::pair<std::string, int>> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int row = 0; row < count; ++row) {
    rows.emplace_back(table.GetCaption(row, kColumnHotkey), row);
  }
  std::sort(rows.begin(), rows.end());
  // The first row of every text, with where its rows start, taken in the order of first rows.
  std::vector<std::pair<int, std::size_t>> starts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i == 0 || rows[i].first != rows[i - 1].first) starts.emplace_back(rows[i].second, i);
  }
  std::sort(starts.begin(), starts.end());
  RowGroups groups;
  for (const auto& [firstRow, start] : starts) {
    const std::size_t group = groups.add(rows[start].first);
    for (std::size_t i = start; i < rows.size() && rows[i].first == rows[start].first; ++i) {
      groups.addRow(group, rows[i].second);
    }
  }
  return groups;
}

}  // namespace quintrel
