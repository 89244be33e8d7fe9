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
