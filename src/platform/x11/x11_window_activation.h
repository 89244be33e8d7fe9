// Bringing a window forward on X11 for a start of the program that a launcher made. A window
// manager that prevents focus stealing (KWin, Mutter) activates a window that asks for it only
// when the request carries the time of a user's action no older than the user's last action in
// the active window; the launcher hands that time over in the startup notification id
// (DESKTOP_STARTUP_ID, "..._TIME<time>"). The launcher shows a busy cursor until that start says
// it is done (the startup notification's "remove" message).
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <string_view>

namespace quintrel::x11 {

// The X server time in a startup notification id; nothing when it carries none (an id without
// "_TIME", or one of 0, which startup notification reserves for "no time").
std::optional<Time> startupIdTime(std::string_view startupId);
// The startup notification message that ends the launch of this id.
std::string startupRemoveMessage(std::string_view startupId);

// Sends a startup notification message to the root window (the launcher and the window manager
// listen there), from window, a window of this program.
void sendStartupMessage(Display* display, Window window, std::string_view message);
// Asks the window manager to activate window as an application does (_NET_ACTIVE_WINDOW, source
// indication 1) for a user's action at time.
void requestActivation(Display* display, Window window, Time time);

}  // namespace quintrel::x11
