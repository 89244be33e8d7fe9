// The program's command line: without arguments it opens its window; `--play TEXT` plays a hotkey
// in the quintrel that runs for the current folder's list file, `--help` and `--version` tell
// about the program. What it prints for them is here too, the same on every system.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quintrel {

struct CommandLine {
  enum class Mode { Window, Play, Help, Version, Wrong };
  Mode mode = Mode::Window;
  std::string playText;  // Play: the hotkey text, as given
  std::string problem;   // Wrong: what is wrong with it, for the user
};

// An option a front end takes for itself (a toolkit's own), left to it in every mode.
struct FrontEndOption {
  std::string_view name;  // as written, with its dash ("-platform")
  bool takesValue = false;
};

// Reads the arguments after the program's name. "--play TEXT" takes the next argument whatever it
// is (a hotkey may be "-"), "--play=TEXT" the rest of its own; "--help", "-h" and "/?" ask for the
// help, "--version" for the version. A front-end option may stand anywhere, with "-" or "--", and
// its value after it or after "="; any other argument makes the command line Wrong.
CommandLine readCommandLine(const std::vector<std::string>& arguments,
                            std::span<const FrontEndOption> frontEndOptions = {});

// The help (for --help, on the standard output), with the lines that name the system's own files
// (each ending with a line break) before the exit statuses.
std::string helpText(std::string_view systemFiles);
// What a wrong command line prints on the standard error, after its problem.
std::string shortUsage();
// "quintrel 2.0" for --version.
std::string versionLine(std::string_view version);

// The exit status of a wrong command line; help and version end with 0.
inline constexpr int kWrongCommandLineStatus = 2;

}  // namespace quintrel
