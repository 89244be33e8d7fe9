// A save that fails for good never takes the table with it: when the user closes anyway, the table
// goes beside the list as hotkey.unsaved.txt (-2, ... when taken), in the list's own format and
// encoding, else into the program's state folder when the list's folder takes nothing, and the
// last message says where; only when no folder takes it is the user told it is lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/app_texts.h"
#include "app/list_file_keeper.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/state_folder.h"
#include "platform/system_text_codec.h"
#include "test_support.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace quintrel {
namespace {

namespace fs = std::filesystem;

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kUtf8List = kUtf8Mark + "1|F1|1|2|左键单击|\r\n";

class TableSetAsideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeBytes(listFile(), kUtf8List);
    keeper_.load(table_);
    test::appendRows(table_, {{"2", "Ctrl + F12", "10", "20", test::kRightClick}});
    // A folder takes the file's name while the program runs: every save of it fails.
    fs::remove(listFile());
    fs::create_directory(listFile());
    dialogs_.answer = true;  // "仍然关闭"
  }
  fs::path listFile() const { return folder_ / "hotkey.txt"; }
  // Every name the list's folder offers for the table is taken.
  void takeEveryNameBeside() {
    test::writeBytes(folder_ / "hotkey.unsaved.txt", "");
    for (int number = 2; number <= 100; ++number) {
      test::writeBytes(folder_ / ("hotkey.unsaved-" + std::to_string(number) + ".txt"), "");
    }
  }
  // The last box, which tells where the table went.
  const RecordingDialogs::Box& lastBox() const { return dialogs_.boxes.back(); }
  static std::string saidPath(const fs::path& path) {
    const std::u8string utf8 = fs::absolute(path).u8string();
    return test::systemTextCodec().fromUtf8(std::string(utf8.begin(), utf8.end())).text;
  }

  test::TempFolder folder_;
  MemoryListView table_ = test::hotkeyListView();
  RecordingDialogs dialogs_;
  ListFileKeeper keeper_{listFile(), test::systemTextCodec()};
  // The table as the list holds it, in the list's encoding (UTF-8 with its mark).
  const std::string tableBytes_ = kUtf8List + "2|Ctrl + F12|10|20|右键单击|\r\n";
};

TEST_F(TableSetAsideTest, ClosingAnywayWritesTheTableBesideTheListAndSaysWhere) {
  for (const char* name : {"hotkey.unsaved.txt", "hotkey.unsaved-2.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(keeper_.saveOnClose(table_, dialogs_));
    EXPECT_EQ(test::readBytes(folder_ / name), tableBytes_);
    EXPECT_EQ(lastBox().text, std::string(texts::kTableSetAsideBefore) + saidPath(folder_ / name) +
                                  std::string(texts::kTableSetAsideAfter));
    EXPECT_TRUE(lastBox().acceptText.empty());
  }
  EXPECT_TRUE(fs::is_directory(listFile()));
}

TEST_F(TableSetAsideTest, GoingBackToTheWindowWritesNothingAside) {
  dialogs_.answer = false;
  EXPECT_FALSE(keeper_.saveOnClose(table_, dialogs_));
  EXPECT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(folder_.entries(), std::vector<std::string>{"hotkey.txt"});
}

TEST_F(TableSetAsideTest, AFolderThatTakesNothingSendsTheTableToTheStateFolder) {
  takeEveryNameBeside();
#ifndef _WIN32
  test::TempFolder home;
  const test::ScopedEnvironment state("XDG_STATE_HOME", home.path().c_str());
#endif
  const fs::path aside = stateFolder() / "hotkey.unsaved.txt";
  ASSERT_FALSE(fs::exists(aside)) << "left by another run";
  EXPECT_TRUE(keeper_.saveOnClose(table_, dialogs_));
  EXPECT_EQ(test::readBytes(aside), tableBytes_);
  EXPECT_NE(lastBox().text.find(saidPath(aside)), std::string::npos);
#ifndef _WIN32
  EXPECT_EQ(fs::status(stateFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
  fs::remove(aside);
}

#ifndef _WIN32
TEST_F(TableSetAsideTest, AReadOnlyFolderSendsTheTableToTheStateFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  test::TempFolder home;
  const test::ScopedEnvironment state("XDG_STATE_HOME", home.path().c_str());
  fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(keeper_.saveOnClose(table_, dialogs_));
  fs::permissions(folder_.path(), fs::perms::owner_all);
  EXPECT_EQ(test::readBytes(stateFolder() / "hotkey.unsaved.txt"), tableBytes_);
}

TEST_F(TableSetAsideTest, WhenNoFolderTakesItTheUserIsToldTheTableIsLost) {
  takeEveryNameBeside();
  const test::ScopedEnvironment state("XDG_STATE_HOME", nullptr);
  const test::ScopedEnvironment home("HOME", nullptr);
  EXPECT_TRUE(keeper_.saveOnClose(table_, dialogs_));
  EXPECT_EQ(lastBox().text, texts::kTableLost);
  EXPECT_EQ(lastBox().icon, MessageIcon::Error);
}
#endif

}  // namespace
}  // namespace quintrel
