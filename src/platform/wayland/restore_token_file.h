// The remote-desktop portal's restore token, kept so that the desktop asks the user for consent
// once, not at every start. It grants control of the pointer, so it lives in the user's state
// folder ($XDG_STATE_HOME/quintrel, else ~/.local/state/quintrel) that only the user may enter
// (0700), in a file only the user may read (0600).
#pragma once

#include <filesystem>
#include <string>

namespace quintrel::wayland {

class RestoreTokenFile {
 public:
  explicit RestoreTokenFile(std::filesystem::path folder);

  // The token kept last; empty when there is none or the file is not the user's own.
  std::string read() const;
  // Keeps token in place of the last one; false when the folder or the file cannot be made
  // private. An empty token removes the file.
  bool write(const std::string& token) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace quintrel::wayland
