/*
 * Locates the program's state folder under the XDG base directory rules, and creates it so that
 * only the current user may enter it, rejecting links and folders owned by anyone else.
 */
#include "platform/state_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace quintrel {

std::filesystem::path stateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative XDG_STATE_HOME is invalid and is ignored, as the base directory rules say.
  if (state != nullptr && state[0] == '/') return std::filesystem::path(state) / "quintrel";
  const char* home = std::getenv("HOME");
  // Without a usable HOME the result is empty, which makePrivateFolder refuses.
  if (home == nullptr || home[0] == '\0') return {};
  return std::filesystem::path(home) / ".local" / "state" / "quintrel";
}

bool makePrivateFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  // Errors are ignored here: if the parents could not be made, mkdir below fails and reports it.
  std::filesystem::create_directories(folder.parent_path(), error);
  // EEXIST is tolerated so an existing folder goes on to the ownership checks below.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat status {};
  // lstat does not follow links, so a symlink fails S_ISDIR even when it points to a directory.
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != geteuid()) {
    return false;
  }
  // Wider permissions on the user's own folder are narrowed to 0700 rather than refused.
  return (status.st_mode & 0777) == 0700 || chmod(folder.c_str(), 0700) == 0;
}

}  // namespace quintrel
