// The Windows program's command-line modes (--play, --help, --version, and a wrong command line).
// quintrel.exe is a GUI program, which no console waits for: what these modes print goes to the
// standard handles the caller gave (a file, a pipe), else to the console of the program that
// started this one, attached for it; and their exit status is the process's (`start /wait` and
// %ERRORLEVEL% see it).
#pragma once

#include <optional>

namespace quintrel::win32 {

// Runs the mode the command line asks for and returns its exit status; nothing when it asks for
// the window.
std::optional<int> runCommandLineMode();

}  // namespace quintrel::win32
