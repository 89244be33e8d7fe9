#include "platform/wayland/restore_token_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/state_folder.h"

namespace quintrel::wayland {
namespace {

constexpr const char* kFileName = "remote-desktop-token";

}  // namespace

RestoreTokenFile::RestoreTokenFile(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string RestoreTokenFile::read() const {
  if (folder_.empty()) return {};
  const std::filesystem::path file = folder_ / kFileName;
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {};
  std::string token;
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid()) {
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && token.size() < 4096) {
      token.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(fd);
  while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) token.pop_back();
  return token;
}

bool RestoreTokenFile::write(const std::string& token) const {
  if (folder_.empty() || !makePrivateFolder(folder_)) return false;
  const std::filesystem::path file = folder_ / kFileName;
  if (token.empty()) return unlink(file.c_str()) == 0 || errno == ENOENT;
  // Written beside and renamed over, so a crash never leaves half a token; the new file is
  // private before it holds anything.
  const std::filesystem::path temporary = folder_ / (std::string(kFileName) + ".new");
  unlink(temporary.c_str());
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool written = fchmod(fd, 0600) == 0;
  std::size_t done = 0;
  while (written && done < token.size()) {
    const ssize_t put = ::write(fd, token.data() + done, token.size() - done);
    if (put <= 0)
      written = false;
    else
      done += static_cast<std::size_t>(put);
  }
  written = close(fd) == 0 && written;
  if (!written || rename(temporary.c_str(), file.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace quintrel::wayland
