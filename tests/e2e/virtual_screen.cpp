/*
 * Starts a private Xvfb server on a display it picks itself, connects to it and, when monitors are
 * given, replaces its RandR monitors with them. The constructor reads the display number Xvfb
 * writes to a pipe, opens the display, then calls setMonitors; ready() is true only if each step
 * worked. The destructor closes the connection before it terminates and reaps the server.
 */
#include "virtual_screen.h"

#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace quintrel::e2e {
namespace {

// The display number Xvfb writes to the pipe once it listens, or "" after timeoutMs.
std::string readDisplayNumber(int fd, int timeoutMs) {
  std::string number;
  pollfd readable{fd, POLLIN, 0};
  // The timeout counts again for each byte, and a hangup ends the loop through a failed read.
  while (poll(&readable, 1, timeoutMs) > 0) {
    char c = 0;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  return number;
}

}  // namespace

VirtualScreen::VirtualScreen(int width, int height, const std::vector<Monitor>& monitors) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string displayFd = std::to_string(fds[1]);
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    // -displayfd picks a free display itself; -noreset keeps the monitors when the last client
    // goes.
    execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", size.c_str(),
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent drops its write end so that a failed exec or a dead Xvfb gives end of file at once
  // instead of the full ten-second wait.
  close(fds[1]);
  const std::string number = readDisplayNumber(fds[0], 10000);
  close(fds[0]);
  // Without a number no display is opened, but pid_ is set, so the destructor still stops the
  // child.
  if (number.empty()) return;
  name_ = ":" + number;
  display_ = XOpenDisplay(name_.c_str());
  ready_ = display_ != nullptr && (monitors.empty() || setMonitors(monitors));
}

VirtualScreen::~VirtualScreen() {
  if (display_ != nullptr) XCloseDisplay(display_);
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

bool VirtualScreen::setMonitors(const std::vector<Monitor>& monitors) {
  const Window root = DefaultRootWindow(display_);
  XRRScreenResources* resources = XRRGetScreenResources(display_, root);
  if (resources == nullptr || resources->noutput < 1) return false;
  const RROutput output = resources->outputs[0];
  XRRFreeScreenResources(resources);
  bool first = true;
  for (const Monitor& monitor : monitors) {
    // Only the first monitor gets an output slot, holding the server's first output.
    XRRMonitorInfo* info = XRRAllocateMonitor(display_, first ? 1 : 0);
    info->name = XInternAtom(display_, monitor.name, False);
    info->primary = monitor.primary ? True : False;
    info->x = monitor.x;
    info->y = monitor.y;
    info->width = monitor.width;
    info->height = monitor.height;
    // 96 DPI, so that nothing but the scale the test asks for changes Qt's sizes.
    info->mwidth = monitor.width * 254 / 960;
    info->mheight = monitor.height * 254 / 960;
    if (first) info->outputs[0] = output;
    XRRSetMonitor(display_, root, info);
    XRRFreeMonitors(info);
    first = false;
  }
  int count = 0;
  XRRMonitorInfo* set = XRRGetMonitors(display_, root, True, &count);
  if (set != nullptr) XRRFreeMonitors(set);
  // Succeeds only if the server lists as many active monitors as were asked for.
  return count == static_cast<int>(monitors.size());
}

}  // namespace quintrel::e2e
