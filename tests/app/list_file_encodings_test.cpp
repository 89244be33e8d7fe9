// List files as other editors save them: read into the table, written back at the close in the
// encoding they came in, and kept beside the list when the table could not take all of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_texts.h"
#include "app/list_file_keeper.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/system_text_codec.h"
#include "test_support.h"
#include "text/utf16.h"

namespace quintrel {
namespace {

namespace fs = std::filesystem;
using test::kLeftClick;
using test::kRightClick;
using test::Rows;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
const std::string kLeftClickUtf8 = "左键单击";
const std::string kRightClickUtf8 = "右键单击";

std::string utf16(std::string_view utf8, ByteOrder order) {
  const std::string mark = order == ByteOrder::LittleEndian ? "\xFF\xFE" : "\xFE\xFF";
  return mark + utf8ToUtf16(utf8, order).bytes;
}

struct ListFileCase {
  const char* name;
  std::string file;   // the bytes found at start
  Rows rows;          // the table after loading (code page 936)
  std::string saved;  // the bytes written at the close, the table unchanged
  bool keepsOriginal;
};

std::vector<ListFileCase> listFileCases() {
  const std::string utf8Rows =
      "1|Ctrl + F1|640|480|" + kLeftClickUtf8 + "|\r\n2||10|20|" + kRightClickUtf8 + "|\r\n";
  const Rows rows = {{"1", "Ctrl + F1", "640", "480", kLeftClick},
                     {"2", "", "10", "20", kRightClick}};
  const std::string cp936Rows =
      "1|Ctrl + F1|640|480|" + kLeftClick + "|\r\n2||10|20|" + kRightClick + "|\r\n";
  return {
      {"Utf8WithoutMark", utf8Rows, rows, utf8Rows, false},
      {"Utf8WithMarkAndLineFeedsOnly",
       std::string(kUtf8Mark) + "1|Ctrl + F1|640|480|" + kLeftClickUtf8 + "|\n2||10|20|" +
           kRightClickUtf8 + "|",
       rows, std::string(kUtf8Mark) + utf8Rows, false},
      {"Utf16LittleEndian", utf16(utf8Rows, ByteOrder::LittleEndian), rows,
       utf16(utf8Rows, ByteOrder::LittleEndian), false},
      {"Utf16BigEndian", utf16(utf8Rows, ByteOrder::BigEndian), rows,
       utf16(utf8Rows, ByteOrder::BigEndian), false},
      {"Cp936Unchanged", cp936Rows, rows, cp936Rows, false},
      {"AsciiUnchanged",
       "3|F5|10|20|x|\r\n4|||||",
       {{"3", "F5", "10", "20", "x"}, {"4"}},
       "3|F5|10|20|x|\r\n4|||||\r\n",
       false},
      {"Cp936WithNulInTheMiddle",
       cp936Rows + "3|F3" + '\0' + "|1|2|x|\r\n4|F4|5|6|y|\r\n",
       {rows[0], rows[1], {"3", "F3"}},
       cp936Rows + "3|F3||||\r\n",
       true},
      {"CtrlZAtTheStartOfALine", cp936Rows + "\x1A" + "3|F3|1|2|x|\r\n", rows, cp936Rows, true},
      {"EmojiInUtf8",
       "1|F1|1|2|" + kLeftClickUtf8 + "\xF0\x9F\x98\x80|\r\n",
       {{"1", "F1", "1", "2", kLeftClick + "?"}},
       "1|F1|1|2|" + kLeftClickUtf8 + "?|\r\n",
       true},
      {"InvalidUtf8AfterMark",
       std::string(kUtf8Mark) + "1|F1\xFF|1|2|x|\r\n",
       {{"1", "F1?", "1", "2", "x"}},
       std::string(kUtf8Mark) + "1|F1?|1|2|x|\r\n",
       true},
      {"UnpairedSurrogateInUtf16",
       "\xFF\xFE" + std::string("1\0|\0\x00\xD8|\0", 8),
       {{"1", "?"}},
       utf16("1|?||||\r\n", ByteOrder::LittleEndian),
       true},
      {"MoreThanFiveFields",
       "1|F1|1|2|" + kLeftClick + "|extra|\r\n2|F2|3|4|x||\r\n",
       {{"1", "F1", "1", "2", kLeftClick}, {"2", "F2", "3", "4", "x"}},
       "1|F1|1|2|" + kLeftClick + "|\r\n2|F2|3|4|x|\r\n",
       true},
  };
}

class ListFileEncodingsTest : public ::testing::TestWithParam<ListFileCase> {
 protected:
  fs::path listFile() const { return folder_ / "hotkey.txt"; }
  fs::path backupFile() const { return folder_ / "hotkey.original.txt"; }

  test::TempFolder folder_;
  MemoryListView table_ = test::hotkeyListView();
  RecordingDialogs dialogs_;
};

TEST_P(ListFileEncodingsTest, LoadsAndSavesBackInItsEncodingKeepingWhatTheTableCannotHold) {
  const ListFileCase& c = GetParam();
  test::writeBytes(listFile(), c.file);
  ListFileKeeper keeper(listFile(), test::systemTextCodec());
  keeper.load(table_);
  EXPECT_EQ(test::rowsOf(table_), [&] {
    Rows padded = c.rows;
    for (auto& cells : padded) cells.resize(5);
    return padded;
  }());
  EXPECT_EQ(keeper.lossNotice().empty(), !c.keepsOriginal);

  EXPECT_TRUE(keeper.saveOnClose(table_, dialogs_));
  EXPECT_TRUE(dialogs_.boxes.empty());
  EXPECT_EQ(test::readBytes(listFile()), c.saved);
  EXPECT_EQ(fs::exists(backupFile()), c.keepsOriginal);
  if (c.keepsOriginal) {
    EXPECT_EQ(test::readBytes(backupFile()), c.file);
  }
  EXPECT_EQ(folder_.entries().size(), c.keepsOriginal ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListFileEncodingsTest, ::testing::ValuesIn(listFileCases()),
                         [](const ::testing::TestParamInfo<ListFileCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

class ListFileOriginalTest : public ::testing::Test {
 protected:
  fs::path listFile() const { return folder_ / "hotkey.txt"; }
  void loadLossyFile() {
    test::writeBytes(listFile(), kLossy);
    keeper_.load(table_);
  }

  const std::string kLossy = std::string("1|F1|1|2|x|\r\n2|F2|3|4|y|z|\r\n") + '\0' + "tail";
  test::TempFolder folder_;
  MemoryListView table_ = test::hotkeyListView();
  RecordingDialogs dialogs_;
  ListFileKeeper keeper_{listFile(), test::systemTextCodec()};
};

TEST_F(ListFileOriginalTest, NoticeSaysWhatWasNotReadAndWhereTheOriginalIsKept) {
  loadLossyFile();
  const std::string notice = keeper_.lossNotice();
  EXPECT_EQ(notice.rfind(texts::kLossIntro, 0), 0u);
  EXPECT_NE(notice.find(std::string(texts::kLossAfterEndMarkerBefore) + "3" +
                        std::string(texts::kLossAfterEndMarkerAfter)),
            std::string::npos);
  EXPECT_NE(notice.find(std::string("1").append(texts::kLossExtraFields)), std::string::npos);
  EXPECT_EQ(notice.find(texts::kLossCharacters), std::string::npos);
  EXPECT_NE(notice.find(std::string(texts::kOriginalKeptAsBefore) + "hotkey.original.txt"),
            std::string::npos);
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.original.txt"), kLossy);
}

// The copy is made as the file is read: the name the notice says is the copy's, whatever appears
// beside the list before the first save.
TEST_F(ListFileOriginalTest, TakenBackupNamesAreNeverOverwrittenAndTheNoticeNamesTheCopy) {
  test::writeBytes(folder_ / "hotkey.original.txt", "older copy");
  loadLossyFile();
  EXPECT_NE(keeper_.lossNotice().find(std::string(texts::kOriginalKeptAsBefore) +
                                      "hotkey.original-2.txt"),
            std::string::npos);
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.original-2.txt"), kLossy);
  test::writeBytes(folder_ / "hotkey.original-3.txt", "appeared meanwhile");

  EXPECT_TRUE(keeper_.saveOnClose(table_, dialogs_));
  EXPECT_TRUE(keeper_.saveOnClose(table_, dialogs_));  // a second save copies nothing again
  EXPECT_TRUE(dialogs_.boxes.empty());
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.original.txt"), "older copy");
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.original-2.txt"), kLossy);
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.original-3.txt"), "appeared meanwhile");
  EXPECT_EQ(folder_.entries().size(), 4u);
}

// Every backup name is taken as the file is read: the save fails rather than lose the original,
// until a name is free; the copy then made is named to the user, since the notice said another.
TEST_F(ListFileOriginalTest, NoCopyNoSaveAndACopyMadeLaterIsNamed) {
  test::writeBytes(folder_ / "hotkey.original.txt", "");
  for (int number = 2; number <= 100; ++number) {
    test::writeBytes(folder_ / ("hotkey.original-" + std::to_string(number) + ".txt"), "");
  }
  loadLossyFile();
  dialogs_.answer = false;
  EXPECT_FALSE(keeper_.saveOnClose(table_, dialogs_));
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_NE(dialogs_.boxes[0].text.find(texts::kReasonCannotKeepOriginal), std::string::npos);
  EXPECT_EQ(dialogs_.boxes[0].acceptText, texts::kCloseAnyway);
  EXPECT_EQ(test::readBytes(listFile()), kLossy);

  fs::remove(folder_ / "hotkey.original-5.txt");
  EXPECT_TRUE(keeper_.saveOnClose(table_, dialogs_));
  ASSERT_EQ(dialogs_.boxes.size(), 2u);
  EXPECT_EQ(dialogs_.boxes[1].text, std::string(texts::kOriginalKeptAsBefore) +
                                        "hotkey.original-5.txt" +
                                        std::string(texts::kLossKeptAsAfter));
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.original-5.txt"), kLossy);
}

TEST_F(ListFileOriginalTest, TheOriginalIsKeptEvenWhenDeletedBeforeTheSave) {
  loadLossyFile();
  fs::remove(listFile());
  EXPECT_TRUE(keeper_.saveOnClose(table_, dialogs_));
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.original.txt"), kLossy);
}

}  // namespace
}  // namespace quintrel
