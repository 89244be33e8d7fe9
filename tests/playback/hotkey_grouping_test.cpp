#include "playback/hotkey_grouping.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "test_support.h"

namespace quintrel {
namespace {

void appendHotkeys(ListView& table, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) test::appendRows(table, {{"", text}});
}

RowGroups groupedWithTable(const ListView& table) {
  KeyedTable groupsByText;
  groupsByText.create(KeyKind::Text, ValueKind::Text, 64);
  RowGroups groups;
  EXPECT_TRUE(groupRowsWithTable(table, groupsByText, groups));
  return groups;
}

TEST(GroupRows, BothWaysGiveTheTextsInFirstRowOrderWithTheirRows) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> texts;
    std::vector<std::string> groups;
  };
  const Case cases[] = {
      {"no rows", {}, {}, {}},
      {"a text that comes back",
       {"Ctrl + F1", "Alt + F2", "Ctrl + F1"},
       {"Ctrl + F1", "Alt + F2"},
       {"0,2", "1"}},
      {"runs of one text, and a run that comes back",
       {"F3", "F3", "F3", "F4", "F4", "F3", "F3"},
       {"F3", "F4"},
       {"0,1,2,5,6", "3,4"}},
      {"the empty text is a text of its own, also at the start and in runs",
       {"", "", "F1", "", "F1", "F1", ""},
       {"", "F1"},
       {"0,1,3,6", "2,4,5"}},
      {"texts differ byte for byte: case, spacing, a trailing blank",
       {"Ctrl + F1", "ctrl + F1", "Ctrl +  F1", "Ctrl + F1 ", "Ctrl + F1"},
       {"Ctrl + F1", "ctrl + F1", "Ctrl +  F1", "Ctrl + F1 "},
       {"0,4", "1", "2", "3"}},
      {"row indexes of more than one digit",
       {"A", "B", "B", "B", "B", "B", "B", "B", "B", "B", "B", "A"},
       {"A", "B"},
       {"0,11", "1,2,3,4,5,6,7,8,9,10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryListView table = test::hotkeyListView();
    appendHotkeys(table, c.rows);
    const RowGroups withTable = groupedWithTable(table);
    EXPECT_EQ(withTable.texts, c.texts);
    EXPECT_EQ(withTable.rows, c.groups);
    const RowGroups bySorting = groupRowsBySorting(table);
    EXPECT_EQ(bySorting.texts, c.texts);
    EXPECT_EQ(bySorting.rows, c.groups);
  }
}

TEST(GroupRows, BothWaysAgreeOnABigTableOfScatteredAndRepeatedTexts) {
  // Enough distinct texts for the keyed table to grow several times, runs and scattered repeats.
  std::mt19937 random(11);
  std::vector<std::string> texts;
  while (texts.size() < 20000) {
    const auto pick = random() % 2000;
    const std::string text = pick == 0 ? std::string() : "Alt + " + std::to_string(pick);
    for (auto run = random() % 4; run-- > 0;) texts.push_back(text);
  }
  MemoryListView table = test::hotkeyListView();
  appendHotkeys(table, texts);
  const RowGroups withTable = groupedWithTable(table);
  const RowGroups bySorting = groupRowsBySorting(table);
  EXPECT_EQ(withTable.texts, bySorting.texts);
  EXPECT_EQ(withTable.rows, bySorting.rows);
  EXPECT_GT(withTable.texts.size(), 1000U);
}

TEST(GroupRows, AKeyedTableThatIsNotCreatedCannotGroup) {
  MemoryListView table = test::hotkeyListView();
  appendHotkeys(table, {"F1", "F2"});
  KeyedTable notCreated;
  RowGroups groups;
  EXPECT_FALSE(groupRowsWithTable(table, notCreated, groups));
}

}  // namespace
}  // namespace quintrel
