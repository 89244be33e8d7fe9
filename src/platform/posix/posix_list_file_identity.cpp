#include "platform/list_file_identity.h"

#include <sys/stat.h>

#include <system_error>

namespace quintrel {

std::string listFileIdentity(const std::filesystem::path& listFile) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(listFile, error);
  if (error) absolute = listFile;
  // stat, not lstat: a hotkey.txt that is a link to another folder's is that folder's file.
  struct stat status {};
  if (stat(absolute.c_str(), &status) == 0) {
    // A path always starts with "/", so this form never equals a missing file's.
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
  }
  std::filesystem::path folder = std::filesystem::canonical(absolute.parent_path(), error);
  if (error) folder = absolute.parent_path().lexically_normal();
  return (folder / absolute.filename()).string();
}

}  // namespace quintrel
