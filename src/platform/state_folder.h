// The program's own folder for what it keeps besides the list file (a table a failed save could
// not write, the desktop's consent): $XDG_STATE_HOME/quintrel, else ~/.local/state/quintrel, on
// Linux; %LOCALAPPDATA%\quintrel on Windows. What lies there is the user's alone, so only the user
// may enter the folder. Each system realises this in its own file (platform/posix, platform/win32).
#pragma once

#include <filesystem>

namespace quintrel {

// Where the folder is; empty when the system names no place for it.
std::filesystem::path stateFolder();

// Makes folder (and the folders above it) when it is not there, so that only the user may enter
// it; narrows an existing one of the user's own with wider permissions. False for a folder of
// somebody else's, a link, or one that cannot be made.
bool makePrivateFolder(const std::filesystem::path& folder);

}  // namespace quintrel
