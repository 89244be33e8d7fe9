#include "table/list_file_backup.h"

#include <string>

namespace quintrel {
namespace fs = std::filesystem;

namespace {

// Far more copies than anybody keeps; the search ends even in a folder that refuses everything.
constexpr int kMostCopies = 100;

fs::path taggedName(const fs::path& folder, const fs::path& list, const char* tag, int number) {
  fs::path name = list.stem();
  name += std::string(".") + tag;
  if (number > 1) name += "-" + std::to_string(number);
  name += ".txt";
  return folder / name;
}

fs::path backupName(const fs::path& list, int number) {
  return taggedName(list.parent_path(), list, "original", number);
}

bool taken(const fs::path& name) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(name, ignored));
}

}  // namespace

fs::path freeBackupName(const fs::path& list) {
  for (int number = 1; number < kMostCopies; ++number) {
    fs::path name = backupName(list, number);
    if (!taken(name)) return name;
  }
  return backupName(list, kMostCopies);
}

fs::path freeTaggedName(const fs::path& folder, const fs::path& list, const char* tag) {
  for (int number = 1; number <= kMostCopies; ++number) {
    fs::path name = taggedName(folder, list, tag, number);
    if (!taken(name)) return name;
  }
  return {};
}

std::error_code copyToBackup(const fs::path& list, fs::path& copy) {
  std::error_code error = std::make_error_code(std::errc::file_exists);
  for (int number = 1; number <= kMostCopies; ++number) {
    const fs::path name = backupName(list, number);
    if (taken(name)) continue;
    // copy_options::none refuses to overwrite, should the name be taken meanwhile.
    error.clear();
    if (fs::copy_file(list, name, fs::copy_options::none, error)) {
      copy = name;
      return {};
    }
    if (error == std::errc::file_exists) continue;
    std::error_code ignored;
    fs::remove(name, ignored);  // a copy cut short is no copy
    return error;
  }
  return error;
}

}  // namespace quintrel
