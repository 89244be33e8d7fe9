#include "platform/durable_replace.h"

#include <windows.h>

namespace quintrel {
namespace fs = std::filesystem;

namespace {

// A virus scanner or an indexer that opens a file for a moment makes opening or replacing it fail
// with one of these; it lets go soon, so the step is tried again for about two seconds.
constexpr int kBusyRetries = 40;
constexpr DWORD kBusyPauseMs = 50;

bool sharingRefused(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// A file being replaced or deleted by another program refuses access for a moment too.
bool heldByAnotherProgram(DWORD error) {
  return sharingRefused(error) || error == ERROR_ACCESS_DENIED;
}

// Runs step until it succeeds, fails for a reason that held does not call passing, or the
// retries are used up; returns ERROR_SUCCESS or the last error.
template <class Step>
DWORD retryWhileHeld(Step step, bool (*held)(DWORD) = heldByAnotherProgram) {
  for (int retry = 0;; ++retry) {
    if (step()) return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    if (!held(error) || retry == kBusyRetries) return error;
    Sleep(kBusyPauseMs);
  }
}

std::error_code systemError(DWORD error) {
  if (error == ERROR_SUCCESS) return {};
  return {static_cast<int>(error), std::system_category()};
}

}  // namespace

std::error_code flushFileToDisk(const fs::path& file) {
  // FlushFileBuffers flushes the file itself, whichever handle wrote its bytes; it needs a handle
  // with write access.
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = retryWhileHeld([&] {
    handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle != INVALID_HANDLE_VALUE;
  });
  if (error != ERROR_SUCCESS) return systemError(error);
  if (!FlushFileBuffers(handle)) error = GetLastError();
  CloseHandle(handle);
  return systemError(error);
}

std::error_code replaceFileDurably(const fs::path& from, const fs::path& to) {
  // With MOVEFILE_WRITE_THROUGH the call returns only once the new name is on the disk.
  return systemError(retryWhileHeld([&] {
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }));
}

WriteCheck checkWriteAccess(const fs::path& file) {
  // Access denied here is the read-only attribute or the file's ACL, which no wait changes.
  HANDLE handle = INVALID_HANDLE_VALUE;
  const DWORD error = retryWhileHeld(
      [&] {
        handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return handle != INVALID_HANDLE_VALUE;
      },
      sharingRefused);
  if (error == ERROR_SUCCESS) {
    CloseHandle(handle);
    return {};
  }
  return {sharingRefused(error) ? WriteAccess::InUse : WriteAccess::Denied, systemError(error)};
}

bool meansFileInUse(const std::error_code& error) {
  return error.category() == std::system_category() &&
         sharingRefused(static_cast<DWORD>(error.value()));
}

}  // namespace quintrel
