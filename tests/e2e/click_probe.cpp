// A window that tells where clicks land: the end-to-end tests put it on the screen, let quintrel
// click into it, and read its log.
//
//   click_probe X Y WIDTH HEIGHT [--grab-alt-f2] [--times]
//
// Prints "ready" once the window is on the screen (and, with --grab-alt-f2, once it holds Alt+F2
// as a hotkey of its own, as another program would), then one line per button press:
//   press BUTTON ROOT_X ROOT_Y SERVER_TIME STATE
// STATE is the event's modifier and button mask (ControlMask 4 among them), as the window that
// gets the click sees it. With --times the line ends with the moment the probe got it:
// microseconds of the system's monotonic clock, which every process reads alike.
// It runs until it is killed.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

bool hasOption(int argc, char** argv, const char* option) {
  for (int index = 5; index < argc; ++index) {
    if (std::strcmp(argv[index], option) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: click_probe X Y WIDTH HEIGHT [--grab-alt-f2] [--times]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const Window root = DefaultRootWindow(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // exactly where asked, with or without a window manager
  attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
  attributes.event_mask = ButtonPressMask | StructureNotifyMask;
  const Window window =
      XCreateWindow(display, root, std::atoi(argv[1]), std::atoi(argv[2]),
                    static_cast<unsigned>(std::atoi(argv[3])),
                    static_cast<unsigned>(std::atoi(argv[4])), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  XStoreName(display, window, "click probe");
  XMapRaised(display, window);
  const bool times = hasOption(argc, argv, "--times");
  if (hasOption(argc, argv, "--grab-alt-f2")) {
    const KeyCode f2 = XKeysymToKeycode(display, XK_F2);
    for (const unsigned locks :
         {0u, static_cast<unsigned>(LockMask), static_cast<unsigned>(Mod2Mask),
          static_cast<unsigned>(LockMask | Mod2Mask)}) {
      XGrabKey(display, f2, Mod1Mask | locks, root, False, GrabModeAsync, GrabModeAsync);
    }
  }
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) {
      XSync(display, False);
      std::printf("ready\n");
      std::fflush(stdout);
    } else if (event.type == ButtonPress) {
      std::printf("press %u %d %d %lu %u", event.xbutton.button, event.xbutton.x_root,
                  event.xbutton.y_root, event.xbutton.time, event.xbutton.state);
      if (times) {
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        std::printf(" %lld", static_cast<long long>(now.count()));
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  }
}
