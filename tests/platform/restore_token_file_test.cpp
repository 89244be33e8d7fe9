// The remote-desktop consent token grants control of the pointer: it is kept where only the user
// can read it, and only a file of the user's own is believed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/state_folder.h"
#include "platform/wayland/restore_token_file.h"
#include "test_support.h"

namespace quintrel::wayland {
namespace {

unsigned modeOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 0777;
}

// Whatever the umask, nobody but the user may read the token.
class RestoreTokenFileTest : public testing::Test {
 protected:
  RestoreTokenFileTest() : oldMask_(umask(0)) {}
  ~RestoreTokenFileTest() override { umask(oldMask_); }

  test::TempFolder temp_;
  const std::filesystem::path folder_ = temp_ / "state" / "quintrel";
  mode_t oldMask_;
};

TEST_F(RestoreTokenFileTest, TheTokenIsKeptPrivatelyAndReadBack) {
  const RestoreTokenFile tokens(folder_);
  EXPECT_EQ(tokens.read(), "");
  ASSERT_TRUE(tokens.write("first-token"));
  ASSERT_TRUE(tokens.write("second-token"));
  EXPECT_EQ(tokens.read(), "second-token");
  EXPECT_EQ(modeOf(folder_), 0700u);
  EXPECT_EQ(modeOf(folder_ / "remote-desktop-token"), 0600u);
  // Nothing is left beside the token (the file written before the rename).
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"remote-desktop-token"});
}

TEST_F(RestoreTokenFileTest, AWiderFolderOfTheUsersIsNarrowed) {
  std::filesystem::create_directories(folder_);
  chmod(folder_.c_str(), 0755);
  ASSERT_TRUE(RestoreTokenFile(folder_).write("token"));
  EXPECT_EQ(modeOf(folder_), 0700u);
}

TEST_F(RestoreTokenFileTest, ALinkInPlaceOfTheFileIsNotFollowed) {
  std::filesystem::create_directories(folder_);
  test::writeBytes(temp_ / "elsewhere", "planted");
  std::filesystem::create_symlink(temp_ / "elsewhere", folder_ / "remote-desktop-token");
  EXPECT_EQ(RestoreTokenFile(folder_).read(), "");
}

TEST_F(RestoreTokenFileTest, AnEmptyTokenRemovesTheFile) {
  const RestoreTokenFile tokens(folder_);
  ASSERT_TRUE(tokens.write("token"));
  ASSERT_TRUE(tokens.write(""));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "remote-desktop-token"));
}

// Each list file keeps its own token, so two quintrels in two folders keep their consents; the one
// token of earlier versions goes to the first program that reads, and to it alone.
TEST_F(RestoreTokenFileTest, EachListFileKeepsItsOwnTokenAndTheOldOneGoesToTheFirstReader) {
  std::filesystem::create_directories(folder_);
  test::writeBytes(folder_ / "remote-desktop-token", "shared-token");
  const RestoreTokenFile first(folder_, "aaaa");
  const RestoreTokenFile second(folder_, "bbbb");
  EXPECT_EQ(first.read(), "shared-token");
  EXPECT_EQ(second.read(), "");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "remote-desktop-token"));
  ASSERT_TRUE(second.write("second-token"));
  ASSERT_TRUE(first.write("first-token"));
  EXPECT_EQ(first.read(), "first-token");
  EXPECT_EQ(second.read(), "second-token");
  EXPECT_EQ(modeOf(folder_ / "remote-desktop-token-aaaa"), 0600u);
}

// The key follows the file's place, not its inode: the same through a linked folder, and after a
// save has replaced the file; another folder's list has another.
TEST_F(RestoreTokenFileTest, TheKeyIsTheListsPlaceThroughLinksAndSaves) {
  const auto list = temp_ / "clicks" / "hotkey.txt";
  std::filesystem::create_directories(list.parent_path());
  test::writeBytes(list, "1|F1|1|2||\r\n");
  const std::string key = restoreTokenKey(list);
  EXPECT_EQ(key.size(), 16u);
  std::filesystem::create_directory_symlink(list.parent_path(), temp_ / "linked");
  EXPECT_EQ(restoreTokenKey(temp_ / "linked" / "hotkey.txt"), key);
  test::writeBytes(temp_ / "clicks" / "hotkey.new", "2|F2|3|4||\r\n");
  std::filesystem::rename(temp_ / "clicks" / "hotkey.new", list);
  EXPECT_EQ(restoreTokenKey(list), key);
  EXPECT_NE(restoreTokenKey(temp_ / "other" / "hotkey.txt"), key);
}

TEST(StateFolderTest, FollowsTheBaseDirectoryRules) {
  {
    const test::ScopedEnvironment state("XDG_STATE_HOME", "/var/state");
    const test::ScopedEnvironment home("HOME", "/home/user");
    EXPECT_EQ(stateFolder(), std::filesystem::path("/var/state/quintrel"));
  }
  {
    const test::ScopedEnvironment state("XDG_STATE_HOME", "relative/state");  // invalid: ignored
    const test::ScopedEnvironment home("HOME", "/home/user");
    EXPECT_EQ(stateFolder(), std::filesystem::path("/home/user/.local/state/quintrel"));
  }
  {
    const test::ScopedEnvironment state("XDG_STATE_HOME", nullptr);
    const test::ScopedEnvironment home("HOME", nullptr);
    EXPECT_EQ(stateFolder(), std::filesystem::path());
  }
}

}  // namespace
}  // namespace quintrel::wayland
