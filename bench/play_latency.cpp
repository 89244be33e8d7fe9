// How long `quintrel --play TEXT` takes to give its first click, beside a press of the same
// hotkey, on X11 (an Xvfb), in one run of one program: it applies a one-row hotkey (F9) that
// clicks on a probe window; then, in turn, the hotkey is pressed (XTest) and the command is
// started, once each to warm up and 20 times each. A press runs from its key events sent to the
// click received, a play from the command's fork to the click received, both read from the
// system's monotonic clock. The command ends once its group has played; the next one starts only
// after it has ended. Prints the median and the maximum of each and their ratio.
//
// scripts/bench-play-latency.sh builds it and starts the display; by hand:
//   play_latency QUINTREL CLICK_PROBE   (with DISPLAY set)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "click_latency.h"
#include "e2e/main_window_layout.h"
#include "e2e/x11_session.h"
#include "test_support.h"

using namespace quintrel;
using namespace quintrel::bench;
using namespace std::chrono_literals;

namespace {

// `quintrel --play F9` in folder, started; its pid.
pid_t startPlay(const char* program, const std::filesystem::path& folder) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    execl(program, program, "--play", "F9", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr,
                 "usage: play_latency QUINTREL CLICK_PROBE (with DISPLAY set): run "
                 "scripts/bench-play-latency.sh\n");
    return 2;
  }
  const char* program = argv[1];
  unsetenv("WAYLAND_DISPLAY");
  setenv("XDG_SESSION_TYPE", "x11", 1);
  unsetenv("QT_QPA_PLATFORM");
  Display* connection = XOpenDisplay(nullptr);
  if (connection == nullptr) return 1;
  e2e::HelperRun probe(argv[2], {"0", "0", "300", "160", "--times"});
  if (probe.nextLine(5s) != "ready") return 1;
  test::TempFolder folder;
  test::writeBytes(folder / "hotkey.txt", "1|F9|5|5|" + test::kLeftClick + "|\r\n");
  e2e::ProgramRun run(program, folder.path());
  e2e::X11Session x;
  const auto window = x.waitForWindow(run.pid(), e2e::kMainTitle);
  if (!window || !clickApply(x, *window)) return 1;
  e2e::run("xdotool mousemove 700 700");
  std::this_thread::sleep_for(500ms);

  const KeyCode f9 = XKeysymToKeycode(connection, XK_F9);
  const auto pressHotkey = [&] {
    const long long sent = nowMicroseconds();
    XTestFakeKeyEvent(connection, f9, True, CurrentTime);
    XTestFakeKeyEvent(connection, f9, False, CurrentTime);
    XFlush(connection);
    return sent;
  };
  pid_t command = -1;
  int failedCommands = 0;
  const auto endCommand = [&] {
    int status = 0;
    if (command > 0 && waitpid(command, &status, 0) == command &&
        (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
      ++failedCommands;
    }
    command = -1;
  };
  const auto playCommand = [&] {
    endCommand();
    const long long sent = nowMicroseconds();
    command = startPlay(program, folder.path());
    return sent;
  };
  const std::vector<Latencies> measured = measureInTurn(probe, {pressHotkey, playCommand});
  endCommand();
  XCloseDisplay(connection);

  const Latencies& pressed = measured[0];
  const Latencies& played = measured[1];
  std::printf(
      "hotkey to first click on X11 (Xvfb), from the key or the command sent to the click "
      "received:\n");
  report("hotkey pressed (XGrabKey, XTest)", pressed);
  report("quintrel --play F9 (process start, socket)", played);
  if (pressed.median() > 0 && pressed.max() > 0) {
    std::printf("  --play / pressed: median %.1fx, max %.1fx\n", played.median() / pressed.median(),
                played.max() / pressed.max());
  }
  if (failedCommands > 0) std::printf("  %d commands did not end with 0\n", failedCommands);
  const bool complete = static_cast<int>(pressed.presses.size()) == kPresses &&
                        static_cast<int>(played.presses.size()) == kPresses;
  return complete && failedCommands == 0 ? 0 : 1;
}
