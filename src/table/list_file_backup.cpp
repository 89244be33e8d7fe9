#include "table/list_file_backup.h"

#include <string>

namespace quintrel {
namespace fs = std::filesystem;

namespace {

// Far more copies than anybody keeps; the search ends even in a folder that refuses everything.
constexpr int kMostCopies = 100;

fs::path backupName(const fs::path& list, int number) {
  std::string name = list.stem().string() + ".original";
  if (number > 1) {
    name += '-';
    name += std::to_string(number);
  }
  name += ".txt";
  return list.parent_path() / name;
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
