#include "platform/durable_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace quintrel {
namespace fs = std::filesystem;

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code flushFileToDisk(const fs::path& file) {
  // fsync flushes the file itself, whichever descriptor wrote its bytes.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return lastError();
  std::error_code result;
  if (::fsync(descriptor) != 0) result = lastError();
  ::close(descriptor);
  return result;
}

std::error_code replaceFileDurably(const fs::path& from, const fs::path& to) {
  // A rename is never refused for an open file here, so there is nothing to wait for.
  if (std::rename(from.c_str(), to.c_str()) != 0) return lastError();
  // The new name lives in the folder: flush the folder as well. A failure there is not reported,
  // since the file was replaced all the same (and some file systems cannot flush a folder).
  const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
  return {};
}

WriteCheck checkWriteAccess(const fs::path& file) {
  // O_NONBLOCK: a name that became a pipe meanwhile must not hold the save up.
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor >= 0) {
    ::close(descriptor);
    return {};
  }
  const std::error_code error = lastError();
  return {meansFileInUse(error) ? WriteAccess::InUse : WriteAccess::Denied, error};
}

bool meansFileInUse(const std::error_code& error) {
  // A program being run from the file, or a file system that keeps it busy.
  return error == std::errc::text_file_busy || error == std::errc::device_or_resource_busy;
}

}  // namespace quintrel
