// Which rows of the hotkey table share a hotkey text: the groups that applying the list turns into
// hotkeys.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "keyedtable/keyed_table.h"
#include "platform/list_view.h"

namespace quintrel {

// The distinct hotkey texts of a table in the order of their first rows, the empty text among
// them; rows[i] is the group of texts[i], the 0-based indexes of the rows that carry it in
// ascending decimal joined by "," ("0,3,5"). i + 1 is the text's hotkey id.
struct RowGroups {
  std::vector<std::string> texts;
  std::vector<std::string> rows;

  // Index of the new group.
  std::size_t add(std::string text);
  void addRow(std::size_t group, int row);
};

// Groups the rows in one pass, with groupsByText, created for Text keys and Text values, as the
// index from hotkey text to group: afterwards it holds every non-empty text with its group number
// in decimal. False, the groups then incomplete, when the table cannot hold a text: it is not
// created, or memory ran out.
bool groupRowsWithTable(const ListView& table, KeyedTable& groupsByText, RowGroups& groups);

// The same groups without a keyed table, for when it cannot hold them.
RowGroups groupRowsBySorting(const ListView& table);

}  // namespace quintrel
