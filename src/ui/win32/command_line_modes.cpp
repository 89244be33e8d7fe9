/*
 * Runs the command-line modes without a window. The process's wide arguments are turned into UTF-8
 * and given to readCommandLine. When the mode is Window, the function returns nothing before any
 * output is set up, so the caller goes on to the GUI. Every other mode writes through Output.
 * Output uses the caller's standard handles, or else the console of the parent process. Play first
 * checks the text here, then asks the running program. On failure it reports an error line with
 * the list file's full path, and the answer decides the exit status.
 */
#include "ui/win32/command_line_modes.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/play_answer.h"
#include "table/hotkey_columns.h"
#include "ui/win32/single_instance.h"

namespace quintrel::win32 {
namespace {

constexpr std::string_view kSystemFiles =
    "  %LOCALAPPDATA%\\quintrel\\\n"
    "                       the state folder\n"
    "  (a start and --play find the quintrel that runs for a list file by a mutex of the\n"
    "  session, Local\\quintrel-<hash of the file's identity>, and by its window)\n";

std::string utf8Of(std::wstring_view wide) {
  if (wide.empty()) return {};
  // The first call only measures; it returns 0 on failure, which leaves the string empty, and the
  // second call then writes nothing.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

std::wstring wideOf(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
  return text;
}

// The program's arguments after its name, as UTF-8.
std::vector<std::string> arguments() {
  int count = 0;
  // Entry 0 is the program's own name and is skipped. If the call fails it gives null, and the
  // list comes back empty. The array must go back with LocalFree.
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> found;
  for (int index = 1; wide != nullptr && index < count; ++index)
    found.push_back(utf8Of(wide[index]));
  if (wide != nullptr) LocalFree(wide);
  return found;
}

// The standard output and error of a command-line mode.
class Output {
 public:
  Output() : out_(GetStdHandle(STD_OUTPUT_HANDLE)), err_(GetStdHandle(STD_ERROR_HANDLE)) {
    // When the caller gave both handles (for example, both redirected to files), no console is
    // attached and console_ stays invalid.
    if (usable(out_) && usable(err_)) return;
    // Started from a console without redirection: a GUI program has no standard handles, but may
    // write to the console of the program that started it.
    if (AttachConsole(ATTACH_PARENT_PROCESS) == FALSE) return;
    // One CONOUT$ handle serves whichever standard handle was missing. console_ owns it, and the
    // destructor closes it only if it was opened.
    console_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (!usable(out_)) out_ = console_;
    if (!usable(err_)) err_ = console_;
  }
  ~Output() {
    if (usable(console_)) CloseHandle(console_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void out(std::string_view utf8) const { write(out_, utf8); }
  void err(std::string_view utf8) const { write(err_, utf8); }

 private:
  static bool usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

  // A console takes UTF-16, whatever its code page; a file or a pipe gets UTF-8. Lines end with
  // CR LF, as Windows programs write them.
  static void write(HANDLE handle, std::string_view utf8) {
    if (!usable(handle)) return;
    std::string text;
    for (const char c : utf8) {
      // Each "\n" becomes "\r\n"; text that already holds "\r\n" comes out as "\r\r\n".
      if (c == '\n') text += '\r';
      text += c;
    }
    DWORD written = 0;
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console handle, so this chooses between UTF-16 console
    // output and raw UTF-8 bytes.
    if (GetConsoleMode(handle, &mode) != FALSE) {
      const std::wstring wide = wideOf(text);
      WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
      WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
  }

  HANDLE out_;
  HANDLE err_;
  HANDLE console_ = INVALID_HANDLE_VALUE;
};

std::string fullListFilePath() {
  const std::wstring name = wideOf(kListFileName);
  // Asked with a zero buffer, the call returns the size needed, including the terminator. The
  // second call returns the length without it, so on success length < size. Otherwise the bare
  // kListFileName is used.
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  std::wstring path(size, L'\0');
  const DWORD length = size > 0 ? GetFullPathNameW(name.c_str(), size, path.data(), nullptr) : 0;
  return length > 0 && length < size ? utf8Of(std::wstring_view(path.data(), length))
                                     : std::string(kListFileName);
}

}  // namespace

std::optional<int> runCommandLineMode() {
  const CommandLine command = readCommandLine(arguments());
  // This returns before Output is built, so a normal start never attaches to a console.
  if (command.mode == CommandLine::Mode::Window) return std::nullopt;
  const Output output;
  switch (command.mode) {
    // Window cannot reach this point, but it is listed so every mode is covered; Play leaves the
    // switch to run the code below.
    case CommandLine::Mode::Window:
    case CommandLine::Mode::Play:
      break;
    case CommandLine::Mode::Help:
      output.out(helpText(kSystemFiles));
      return 0;
    case CommandLine::Mode::Version:
      output.out(versionLine(QUINTREL_VERSION));
      return 0;
    case CommandLine::Mode::Wrong:
      output.err("quintrel: " + command.problem + "\n" + shortUsage());
      return kWrongCommandLineStatus;
  }
  PlayAnswer answer = PlayAnswer::Played;
  // Text that is refused locally is answered here, without asking a running program.
  if (const auto refused = refusedPlayText(command.playText)) {
    answer = *refused;
  } else {
    answer = askRunningProgramToPlay(kListFileName, wideOf(command.playText));
  }
  // A successful play prints nothing; every other answer writes one line to standard error.
  if (answer != PlayAnswer::Played) {
    output.err(playFailureLine(answer, command.playText, fullListFilePath()) + "\n");
  }
  return playExitStatus(answer);
}

}  // namespace quintrel::win32
