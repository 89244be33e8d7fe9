#include "platform/list_file_identity.h"

#include <windows.h>

#include <string>

namespace quintrel {
namespace {

std::wstring fullPathOf(const std::wstring& name) {
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::wstring path(size, L'\0');
  const DWORD length = GetFullPathNameW(name.c_str(), size, path.data(), nullptr);
  path.resize(length < size ? length : 0);
  return path.empty() ? name : path;
}

// What the system calls the file or folder open as handle, in the form of volumeName; empty when
// it gives no such form.
std::wstring finalPathOf(HANDLE handle, DWORD volumeName) {
  const DWORD flags = FILE_NAME_NORMALIZED | volumeName;
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), flags);
    if (length == 0) return {};
    // Too small: the length asked for counts the terminating null.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length);
  }
}

// The final path of an existing file or folder: the volume named by its GUID, so that subst and
// mapped drives meet the drive they stand for; where the system has no GUID for the volume (a
// network share, Wine's drives in some prefixes), by its drive letter. Short names come out long
// either way. Empty when name cannot be opened.
std::wstring finalPathOf(const std::wstring& name) {
  // Reading attributes alone takes no share mode, so a program that holds the file without
  // sharing it still lets this through. FILE_FLAG_BACKUP_SEMANTICS is what opens a folder.
  const HANDLE handle = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  std::wstring path = finalPathOf(handle, VOLUME_NAME_GUID);
  if (path.empty()) path = finalPathOf(handle, VOLUME_NAME_DOS);
  CloseHandle(handle);
  return path;
}

std::string utf8Of(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

}  // namespace

std::string listFileIdentity(const std::filesystem::path& listFile) {
  const std::wstring full = fullPathOf(listFile.wstring());
  std::wstring identity = finalPathOf(full);
  if (identity.empty()) {
    // Not there (yet): its folder's final path and its name.
    const std::filesystem::path fullPath(full);
    const std::wstring name = fullPath.filename().wstring();
    const std::wstring folder = finalPathOf(fullPath.parent_path().wstring());
    if (!folder.empty()) {
      identity = folder;
      // A drive's root ends in a backslash already.
      if (identity.back() != L'\\') identity += L'\\';
      identity += name;
    } else {
      identity = full;
    }
  }
  // Windows compares names without case.
  CharLowerBuffW(identity.data(), static_cast<DWORD>(identity.size()));
  return utf8Of(identity);
}

}  // namespace quintrel
