/*
 * Gives end-to-end tests one Xlib connection to inspect, close, cover and minimize windows, plus
 * ways to run child processes. X11Session opens $DISPLAY and installs a process-wide error handler
 * that makes failed calls return instead of ending the program. topLevelWindows reads each
 * viewable child of the root with titleOf and pidOf, and hasWindow, waitForWindow and
 * isMappedOnTop build on its bottom-to-top list. ProgramRun, HelperRun and runToEnd fork and exec
 * through execute, differing in how they route the standard streams and end the child. The waiting
 * helpers poll every 50 ms against a steady_clock deadline.
 */
#include "x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace quintrel::e2e {

namespace {

// A window may go away between listing it and reading it (a message box just closed): the read
// then fails and says so, which every caller handles. Xlib's default would end the test program.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// In a forked child: becomes program with arguments, or ends with 127.
[[noreturn]] void execute(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments) {
  // argv[0] is the program path itself; the pointers stay valid because execv either replaces the
  // process or fails right away.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  // Reached only when execv failed; _exit skips the parent's atexit handlers and stdio flushing,
  // which the forked copy shares.
  _exit(127);
}

}  // namespace

// XOpenDisplay(nullptr) reads $DISPLAY and yields null on failure; the handler is set even then,
// and it applies to every connection in the process.
X11Session::X11Session() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(ignoreXError); }

X11Session::~X11Session() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

std::string X11Session::titleOf(Window window) {
  const Atom netWmName = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::string title;
  // Asks for up to 1024 32-bit units (4096 bytes) of a UTF8_STRING property; a missing property or
  // a read that failed through the ignored error leaves the title empty.
  if (XGetWindowProperty(display_, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                         &remaining, &data) == Success &&
      data != nullptr) {
    // For 8-bit data count is the byte length, so the text ends at count rather than at a NUL.
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

pid_t X11Session::pidOf(Window window) {
  const Atom netWmPid = XInternAtom(display_, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  // One CARDINAL item is enough for a pid; anything else leaves pid at 0.
  if (XGetWindowProperty(display_, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &remaining, &data) == Success &&
      data != nullptr) {
    // Xlib hands 32-bit items to the client as longs, so the item is read as unsigned long even
    // where long is 64 bits.
    if (count == 1) pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

std::vector<X11Session::TopLevel> X11Session::topLevelWindows() {
  std::vector<TopLevel> windows;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // XQueryTree lists the root's direct children from the bottom of the stack to the top, which
  // isMappedOnTop relies on.
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    return windows;
  }
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // A window that vanished after the listing fails here (the error is ignored) and is skipped;
    // unmapped and unviewable windows are left out too.
    if (XGetWindowAttributes(display_, children[i], &attributes) &&
        attributes.map_state == IsViewable) {
      windows.push_back({children[i], titleOf(children[i]), pidOf(children[i])});
    }
  }
  if (children != nullptr) XFree(children);
  return windows;
}

bool X11Session::hasWindow(pid_t pid, const std::string& title) {
  // One snapshot with no waiting; a window mapped a moment later is not seen.
  for (const TopLevel& topLevel : topLevelWindows()) {
    if (topLevel.pid == pid && topLevel.title == title) return true;
  }
  return false;
}

std::optional<Window> X11Session::waitForWindow(pid_t pid, const std::string& title,
                                                std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // do-while scans at least once, even with a zero timeout; each pass lists and reads every
  // top-level window again.
  do {
    for (const TopLevel& topLevel : topLevelWindows()) {
      if (topLevel.pid == pid && topLevel.title == title) return topLevel.window;
    }
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

void X11Session::closeWindow(Window window) {
  // The ICCCM form: a WM_PROTOCOLS client message with WM_DELETE_WINDOW in l[0] and a timestamp in
  // l[1], sent with no event mask so that it goes to the window's owner.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  // No reply is awaited, so only a flush pushes the request to the server.
  XFlush(display_);
}

std::pair<int, int> X11Session::toRoot(Window window, int x, int y) {
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                        &child);
  return {rootX, rootY};
}

std::pair<int, int> X11Session::pointer() {
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int mask = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &windowX,
                &windowY, &mask);
  return {rootX, rootY};
}

// WM_STATE gets two 32-bit items, the state IconicState and no icon window, and it is written
// before the unmap so that anything reacting to the unmap already finds it iconic.
void X11Session::iconify(Window window) {
  const Atom wmState = XInternAtom(display_, "WM_STATE", False);
  const long state[2] = {IconicState, None};
  XChangeProperty(display_, window, wmState, wmState, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(state), 2);
  XUnmapWindow(display_, window);
  XFlush(display_);
}

Window X11Session::coverScreen() {
  const int screen = DefaultScreen(display_);
  // No border and a white background at 0, 0, the size of the default screen; the caller owns the
  // window, and it is never destroyed here.
  const Window cover = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0,
                                           static_cast<unsigned>(DisplayWidth(display_, screen)),
                                           static_cast<unsigned>(DisplayHeight(display_, screen)),
                                           0, 0, WhitePixel(display_, screen));
  XMapRaised(display_, cover);
  // XSync waits until the server has mapped and raised it, so the next topLevelWindows already
  // finds it at the top.
  XSync(display_, False);
  return cover;
}

bool X11Session::isMappedOnTop(Window window) {
  const std::vector<TopLevel> mapped =
      topLevelWindows();  // bottom to top, as the server stacks them
  // With no viewable top-level window the answer is false.
  return !mapped.empty() && mapped.back().window == window;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    // The condition is checked before the first sleep and once more after the deadline, so one
    // that becomes true right at the deadline still counts; with a zero timeout it runs twice.
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return condition();
}

unsigned X11Session::modifierState() {
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int mask = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &windowX,
                &windowY, &mask);
  // The mask holds the modifier and lock bits together with the pointer-button bits.
  return mask;
}

std::pair<int, int> X11Session::screenSize() const {
  const int screen = DefaultScreen(display_);
  return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

Time X11Session::serverTime() {
  // The server stamps the change of a property with its time.
  const Window window = XCreateSimpleWindow(display_, root(), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display_, window, PropertyChangeMask);
  const Atom name = XInternAtom(display_, "QUINTREL_TEST_TIME", False);
  XChangeProperty(display_, window, name, XA_STRING, 8, PropModeReplace, nullptr, 0);
  XEvent event;
  // Blocks, flushing the request, until the PropertyNotify arrives; its time field is the server's
  // time stamp.
  XWindowEvent(display_, window, PropertyChangeMask, &event);
  XDestroyWindow(display_, window);
  return event.xproperty.time;
}

HelperRun::HelperRun(const std::filesystem::path& program,
                     const std::vector<std::string>& arguments, bool takesInput) {
  int fds[2];
  int inputFds[2] = {-1, -1};
  // On a failed pipe the object keeps pid -1 and no descriptors: nextLine gives nothing and
  // writeLine gives false.
  if (pipe(fds) != 0) return;
  // O_CLOEXEC keeps both input ends out of the exec'd helper; dup2 clears the flag on the copy, so
  // its standard input survives.
  if (takesInput && pipe2(inputFds, O_CLOEXEC) != 0) {
    close(fds[0]);
    close(fds[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    // Only standard output is redirected; standard error stays the test's.
    dup2(fds[1], STDOUT_FILENO);
    if (takesInput) dup2(inputFds[0], STDIN_FILENO);
    close(fds[0]);
    close(fds[1]);
    execute(program, arguments);
  }
  // The parent drops its write end so that read sees end of file once the helper, the last writer,
  // ends.
  close(fds[1]);
  output_ = fds[0];
  if (takesInput) {
    close(inputFds[0]);
    input_ = inputFds[1];
  }
}

HelperRun::~HelperRun() {
  if (pid_ > 0) {
    // SIGKILL, then waitpid reaps the child so no zombie is left; the descriptors close only
    // afterwards.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
  if (input_ >= 0) close(input_);
}

bool HelperRun::writeLine(const std::string& line) {
  if (input_ < 0) return false;
  // A helper that has ended makes the write fail, not the test end.
  signal(SIGPIPE, SIG_IGN);
  const std::string text = line + "\n";
  // A single write; a partial write counts as failure.
  return write(input_, text.data(), text.size()) == ssize_t(text.size());
}

std::optional<std::string> HelperRun::nextLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Whole lines already buffered come out first: with "ready\npress 1" buffered, "ready" is
    // returned and "press 1" waits for its newline; a last line with no newline is never returned.
    const auto newline = buffered_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    // The time left is recomputed on every pass, so several reads together wait no longer than
    // timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || output_ < 0) return std::nullopt;
    pollfd readable{output_, POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char chunk[256];
    const ssize_t got = read(output_, chunk, sizeof chunk);
    // End of file or a read error ends the wait with nothing.
    if (got <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

// std::system runs the command through /bin/sh; 0 means it exited normally with code 0.
bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

FinishedRun runToEnd(const std::filesystem::path& program, const std::filesystem::path& folder,
                     const std::vector<std::string>& arguments,
                     const std::vector<std::string>& unset, std::chrono::milliseconds timeout) {
  FinishedRun finished;
  int out[2];
  int err[2];
  if (pipe(out) != 0) return finished;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return finished;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // After the dup2s only descriptors 1 and 2 reach the pipes; the originals are closed.
    for (const int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    // 126 marks a failed chdir, apart from 127 for a failed exec; unsetenv changes only the
    // child's environment.
    if (chdir(folder.c_str()) != 0) _exit(126);
    for (const std::string& name : unset) unsetenv(name.c_str());
    execute(program, arguments);
  }
  close(out[1]);
  close(err[1]);
  // Both pipes are read as the program writes, so that it never blocks on a full one.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  pollfd readable[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&finished.out, &finished.err};
  // The number of streams not yet at end of file; a stream that ends gets fd -1, which poll skips.
  int open = 2;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Reaching the deadline or a poll that times out or fails leaves with open above 0.
    if (left.count() <= 0 || poll(readable, 2, static_cast<int>(left.count())) <= 0) break;
    for (int index = 0; index < 2; ++index) {
      if (readable[index].fd < 0 || readable[index].revents == 0) continue;
      char chunk[512];
      const ssize_t got = read(readable[index].fd, chunk, sizeof chunk);
      if (got > 0) {
        texts[index]->append(chunk, static_cast<std::size_t>(got));
      } else {
        readable[index].fd = -1;
        --open;
      }
    }
  }
  // Only a child whose streams are still open is killed; it is reaped either way.
  if (open > 0) kill(pid, SIGKILL);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // status is set only when both streams ended and the child exited normally: an exit with 3 gives
  // 3, a kill or a signal gives nothing.
  if (open == 0 && WIFEXITED(status)) finished.status = WEXITSTATUS(status);
  return finished;
}

std::optional<Window> searchWindow(pid_t pid, const std::string& title) {
  std::optional<Window> found;
  // timeout bounds xdotool's --sync wait to 20 s; the title is anchored with ^ and $ as a pattern.
  const std::string command = "timeout 20 xdotool search --sync --onlyvisible --pid " +
                              std::to_string(pid) + " --name '^" + title + "$' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
  unsigned long window = 0;
  // xdotool prints decimal window ids one per line; only the first is read, and pclose, the
  // deleter, waits for the command.
  if (output && std::fscanf(output.get(), "%lu", &window) == 1) found = window;
  return found;
}

ProgramRun::ProgramRun(const std::filesystem::path& program, const std::filesystem::path& folder,
                       const std::filesystem::path& errors) {
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (!errors.empty()) {
      // The log file is created or emptied with mode 0600; O_CLOEXEC closes the original on exec
      // while its copy on descriptor 2 stays.
      const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (file < 0 || dup2(file, STDERR_FILENO) < 0) _exit(126);
    }
    // The program gets no arguments besides its own path.
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

ProgramRun::~ProgramRun() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ProgramRun::signal(int signalNumber) {
  // After waitForExit has reaped the child pid_ is -1, so no signal can reach a reused pid.
  if (pid_ > 0) kill(pid_, signalNumber);
}

std::optional<int> ProgramRun::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      // Clearing pid_ keeps the destructor from killing or waiting on a process that has already
      // been reaped.
      pid_ = -1;
      // A signal death follows the shell convention: SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

}  // namespace quintrel::e2e
