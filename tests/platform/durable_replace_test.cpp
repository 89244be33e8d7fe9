// The system's part of a save: the finished file is flushed and then takes the old one's name in
// one step, or nothing changes.
#include "platform/durable_replace.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quintrel {
namespace {

TEST(DurableReplace, FlushedFileReplacesTheOldOneInOneStep) {
  test::TempFolder folder;
  test::writeBytes(folder / "hotkey.txt", "old");
  test::writeBytes(folder / "hotkey.txt.new", "new");

  EXPECT_FALSE(flushFileToDisk(folder / "hotkey.txt.new"));
  EXPECT_FALSE(replaceFileDurably(folder / "hotkey.txt.new", folder / "hotkey.txt"));
  EXPECT_EQ(test::readBytes(folder / "hotkey.txt"), "new");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"hotkey.txt"});
}

TEST(DurableReplace, FailureIsReportedAndLeavesTheOldFile) {
  test::TempFolder folder;
  test::writeBytes(folder / "hotkey.txt", "old");

  EXPECT_TRUE(flushFileToDisk(folder / "missing.new"));
  EXPECT_TRUE(replaceFileDurably(folder / "missing.new", folder / "hotkey.txt"));
  EXPECT_EQ(test::readBytes(folder / "hotkey.txt"), "old");
}

}  // namespace
}  // namespace quintrel
