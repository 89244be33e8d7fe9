// What an end-to-end test needs from the X server: find the program's windows by title, close
// them as a window manager does, and run the program in a folder of the test's choosing.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quintrel::e2e {

using namespace std::chrono_literals;

class X11Session {
 public:
  // Connects to $DISPLAY; connected() is false when there is none.
  X11Session();
  ~X11Session();
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  bool connected() const { return display_ != nullptr; }

  struct TopLevel {
    Window window;
    std::string title;  // UTF-8
    pid_t pid;          // of the client that made it, 0 when it does not say
  };
  // The top-level windows that are mapped, from the bottom of the stack to its top.
  std::vector<TopLevel> topLevelWindows();
  // The mapped top-level window of process pid with this title, waiting up to timeout for it.
  std::optional<Window> waitForWindow(pid_t pid, const std::string& title,
                                      std::chrono::milliseconds timeout = 10s);
  // Whether process pid has a window with this title mapped now.
  bool hasWindow(pid_t pid, const std::string& title);
  // Sends WM_DELETE_WINDOW, as a window manager does when the user closes a window.
  void closeWindow(Window window);
  // The root-window position of a point of a window's client area.
  std::pair<int, int> toRoot(Window window, int x, int y);
  // Where the pointer is, in root-window coordinates.
  std::pair<int, int> pointer();
  // Minimizes a window as a window manager does: it says so in WM_STATE and unmaps the window.
  void iconify(Window window);
  // A blank window of the test's own over the whole screen, above every window there is now.
  Window coverScreen();
  // Whether window is mapped and above every other mapped top-level window.
  bool isMappedOnTop(Window window);
  // The modifier and lock bits of the keyboard now (NumLock is Mod2Mask).
  unsigned modifierState();
  Window root() const { return DefaultRootWindow(display_); }
  std::pair<int, int> screenSize() const;
  // The X server's time now, as a launcher puts it into a startup notification id.
  Time serverTime();

 private:
  std::string titleOf(Window window);
  pid_t pidOf(Window window);

  Display* display_ = nullptr;
};

// The program under test, started in a folder, ended by the test or killed at the end.
class ProgramRun {
 public:
  // errors: where the program's standard error goes (it logs what its message boxes say); empty
  // for the test's own.
  ProgramRun(const std::filesystem::path& program, const std::filesystem::path& folder,
             const std::filesystem::path& errors = {});
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  pid_t pid() const { return pid_; }
  // Sends a signal, as a terminal or a session manager does.
  void signal(int signalNumber);
  // The exit status once the program has ended within timeout; nothing while it still runs.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = 10s);

 private:
  pid_t pid_ = -1;
};

// A helper program whose standard output the test reads line by line; with takesInput, the test
// writes its standard input too (otherwise it has the test's).
class HelperRun {
 public:
  HelperRun(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            bool takesInput = false);
  ~HelperRun();
  HelperRun(const HelperRun&) = delete;
  HelperRun& operator=(const HelperRun&) = delete;

  // The next line the helper printed, waiting up to timeout for it.
  std::optional<std::string> nextLine(std::chrono::milliseconds timeout);
  // Writes line and its newline to the helper's standard input (takesInput); false when it could
  // not.
  bool writeLine(const std::string& line);

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  int input_ = -1;
  std::string buffered_;
};

// A run of a program to its end: how it ended and what it printed.
struct FinishedRun {
  std::optional<int> status;  // its exit status; nothing when it was killed for taking too long
  std::string out;            // its standard output
  std::string err;            // its standard error
};
// Runs program with arguments in folder until it ends (killed after timeout), without the
// environment variables named in unset.
FinishedRun runToEnd(const std::filesystem::path& program, const std::filesystem::path& folder,
                     const std::vector<std::string>& arguments,
                     const std::vector<std::string>& unset = {},
                     std::chrono::milliseconds timeout = 20s);

// Whether condition holds within timeout (checked every 50 ms).
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

// Runs a shell command (xdotool ...) with the test's DISPLAY; true when it succeeded.
bool run(const std::string& command);

// The visible window of process pid named exactly title, waiting up to 20 s for it to map. Where
// a window manager frames windows (KWin on Xwayland too) it is no child of the root: this looks
// at every depth, through xdotool.
std::optional<Window> searchWindow(pid_t pid, const std::string& title);

}  // namespace quintrel::e2e
