// An X server of a test's own: Xvfb with a root window of the size the test needs, optionally cut
// into RandR 1.5 monitors, as a desktop with several monitors shows them to Qt and to RandR alike.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace quintrel::e2e {

class VirtualScreen {
 public:
  struct Monitor {
    const char* name;
    int x, y, width, height;  // in root-window pixels
    bool primary;
  };

  // Starts Xvfb on a free display. With monitors, they replace the server's one monitor: the
  // first takes over its output, the others have none.
  VirtualScreen(int width, int height, const std::vector<Monitor>& monitors = {});
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // Whether the server runs and took the monitors.
  bool ready() const { return ready_; }
  // The display name, ":N".
  const std::string& name() const { return name_; }

 private:
  bool setMonitors(const std::vector<Monitor>& monitors);

  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;  // held open for the server's whole life
  bool ready_ = false;
};

}  // namespace quintrel::e2e
