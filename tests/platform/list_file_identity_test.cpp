// Which list file a name leads to: every name of one file gives one identity, another file another,
// and a file not there yet is known by its folder, so that starts in one folder meet before the
// first save has made the file.
#include "platform/list_file_identity.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace quintrel {
namespace {

namespace fs = std::filesystem;

// Runs a test in folder as the current folder, and goes back afterwards.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~InFolder() { fs::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path previous_;
};

// Other names that lead to folder (a folder of the test's, with no link in its path): each lives
// as long as the test's folders.
std::vector<fs::path> otherNamesOfFolder(const test::TempFolder& folder,
                                         const test::TempFolder& elsewhere) {
  std::vector<fs::path> names;
#ifdef _WIN32
  (void)elsewhere;
  std::wstring upper = folder.path().wstring();
  CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
  names.emplace_back(upper);
  // The short name only where the volume makes them (Wine and most system drives do).
  wchar_t shortName[MAX_PATH] = {};
  const DWORD length = GetShortPathNameW(folder.path().wstring().c_str(), shortName, MAX_PATH);
  if (length > 0 && length < MAX_PATH && fs::path(shortName) != folder.path()) {
    names.emplace_back(shortName);
  }
#else
  fs::create_directory_symlink(folder.path(), elsewhere / "linked-folder");
  names.push_back(elsewhere / "linked-folder");
  names.push_back(folder.path() / ".." / folder.path().filename());
#endif
  return names;
}

TEST(ListFileIdentity, EveryNameOfOneFileGivesOneIdentity) {
  test::TempFolder folder;
  test::TempFolder elsewhere;
  test::writeBytes(folder / "hotkey.txt", "1|F5|10|20|x|\r\n");
  const std::string identity = listFileIdentity(folder / "hotkey.txt");
  EXPECT_FALSE(identity.empty());

  for (const fs::path& name : otherNamesOfFolder(folder, elsewhere)) {
    EXPECT_EQ(listFileIdentity(name / "hotkey.txt"), identity) << name;
  }
  {
    const InFolder inFolder(folder.path());
    EXPECT_EQ(listFileIdentity("hotkey.txt"), identity) << "relative to the current folder";
  }
#ifndef _WIN32
  // Another folder's hotkey.txt that is the same file: a hard link, or a link to it.
  fs::create_hard_link(folder / "hotkey.txt", elsewhere / "hotkey.txt");
  EXPECT_EQ(listFileIdentity(elsewhere / "hotkey.txt"), identity) << "hard link";
  fs::create_directory(elsewhere / "linked-file");
  fs::create_symlink(folder / "hotkey.txt", elsewhere / "linked-file" / "hotkey.txt");
  EXPECT_EQ(listFileIdentity(elsewhere / "linked-file" / "hotkey.txt"), identity) << "symlink";
#endif
}

TEST(ListFileIdentity, DifferentFilesDiffer) {
  test::TempFolder folder;
  test::TempFolder elsewhere;
  test::writeBytes(folder / "hotkey.txt", "same bytes");
  test::writeBytes(elsewhere / "hotkey.txt", "same bytes");
  test::writeBytes(folder / "other.txt", "same bytes");
  const std::string identity = listFileIdentity(folder / "hotkey.txt");
  EXPECT_NE(listFileIdentity(elsewhere / "hotkey.txt"), identity);
  EXPECT_NE(listFileIdentity(folder / "other.txt"), identity);
  EXPECT_NE(listFileIdentity(elsewhere / "missing.txt"), listFileIdentity(folder / "missing.txt"));
}

TEST(ListFileIdentity, MissingFileIsKnownByItsFolderAndName) {
  test::TempFolder folder;
  test::TempFolder elsewhere;
  const std::string identity = listFileIdentity(folder / "hotkey.txt");
  EXPECT_FALSE(identity.empty());
  EXPECT_NE(listFileIdentity(folder / "other.txt"), identity);
  for (const fs::path& name : otherNamesOfFolder(folder, elsewhere)) {
    EXPECT_EQ(listFileIdentity(name / "hotkey.txt"), identity) << name;
  }
  const InFolder inFolder(folder.path());
  EXPECT_EQ(listFileIdentity("hotkey.txt"), identity) << "relative to the current folder";
}

}  // namespace
}  // namespace quintrel
