#include "platform/wayland/restore_token_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/state_folder.h"

namespace quintrel::wayland {
namespace {

constexpr const char* kFileName = "remote-desktop-token";

}  // namespace

std::string restoreTokenKey(const std::filesystem::path& listFile) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(listFile, error);
  if (error) path = std::filesystem::absolute(listFile, error);
  // 64 bits of FNV-1a, spelled out: the same name at every start.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char byte : path.native()) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
  }
  std::string key;
  for (int shift = 60; shift >= 0; shift -= 4) key += "0123456789abcdef"[(hash >> shift) & 0xFu];
  return key;
}

RestoreTokenFile::RestoreTokenFile(std::filesystem::path folder, std::string key)
    : folder_(std::move(folder)), key_(std::move(key)) {}

std::filesystem::path RestoreTokenFile::file() const {
  return folder_ / (key_.empty() ? std::string(kFileName) : std::string(kFileName) + "-" + key_);
}

std::string RestoreTokenFile::read() const {
  if (folder_.empty()) return {};
  const std::filesystem::path file = this->file();
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  // The one token of earlier versions goes to the first program that asks: a rename, which only
  // one of several starting at once can make.
  if (fd < 0 && errno == ENOENT && !key_.empty() &&
      rename((folder_ / kFileName).c_str(), file.c_str()) == 0) {
    fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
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
  const std::filesystem::path file = this->file();
  if (token.empty()) return unlink(file.c_str()) == 0 || errno == ENOENT;
  // Written beside and renamed over, so a crash never leaves half a token; the new file is
  // private before it holds anything.
  std::filesystem::path temporary = file;
  temporary += ".new";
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
