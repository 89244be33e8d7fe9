// The remote-desktop portal's restore token, kept so that the desktop asks the user for consent
// once, not at every start. It grants control of the pointer, so it lives in the user's state
// folder ($XDG_STATE_HOME/quintrel, else ~/.local/state/quintrel) that only the user may enter
// (0700), in a file only the user may read (0600). A token serves one session, and the desktop
// gives a new one with it: so each list file keeps its own ("remote-desktop-token-<key>"), and
// two quintrels in two folders do not use up each other's.
#pragma once

#include <filesystem>
#include <string>

namespace quintrel::wayland {

// The key of listFile's token: its canonical path, hashed. Unlike the file's inode, by which one
// program holds a list, the path stays the same when a save replaces the file.
std::string restoreTokenKey(const std::filesystem::path& listFile);

class RestoreTokenFile {
 public:
  // key: the list file's (restoreTokenKey); empty for the one token of earlier versions, which
  // the first program with a key of its own then takes over.
  explicit RestoreTokenFile(std::filesystem::path folder, std::string key = {});

  // The token kept last; empty when there is none or the file is not the user's own.
  std::string read() const;
  // Keeps token in place of the last one; false when the folder or the file cannot be made
  // private. An empty token removes the file.
  bool write(const std::string& token) const;

 private:
  std::filesystem::path file() const;

  std::filesystem::path folder_;
  std::string key_;
};

}  // namespace quintrel::wayland
