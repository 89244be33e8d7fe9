// The Linux program's command-line modes (--play, --help, --version, and a wrong command line):
// they run before anything asks for a display, so that they work from a script, a terminal
// without one, or a key binding of the desktop's.
#pragma once

#include <optional>

namespace quintrel::qt {

// Runs the mode the command line asks for and returns its exit status; nothing when it asks for
// the window (Qt's own options, such as -platform, are left to Qt there).
std::optional<int> runCommandLineMode(int argc, char** argv);

}  // namespace quintrel::qt
