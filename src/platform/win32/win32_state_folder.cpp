#include "platform/state_folder.h"

#include <windows.h>
#include <shlobj.h>

#include <system_error>

namespace quintrel {

std::filesystem::path stateFolder() {
  // The local application data folder is the user's own: its ACL lets nobody else in.
  PWSTR local = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) {
    folder = std::filesystem::path(local) / L"quintrel";
  }
  CoTaskMemFree(local);
  return folder;
}

bool makePrivateFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  // A junction or a link could lead anywhere; the folder inherits its parent's ACL otherwise.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

}  // namespace quintrel
