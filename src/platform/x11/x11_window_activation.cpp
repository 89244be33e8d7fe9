#include "platform/x11/x11_window_activation.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace quintrel::x11 {
namespace {

constexpr std::string_view kTimeMark = "_TIME";
// A client message carries 20 bytes of a startup notification message.
constexpr std::size_t kChunkBytes = 20;
// _NET_ACTIVE_WINDOW's source indication of a request from an application.
constexpr long kFromApplication = 1;

}  // namespace

std::optional<Time> startupIdTime(std::string_view startupId) {
  const std::size_t mark = startupId.rfind(kTimeMark);
  if (mark == std::string_view::npos) return std::nullopt;
  const std::string_view digits = startupId.substr(mark + kTimeMark.size());
  // X server times are 32 bits.
  std::uint32_t time = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
  if (error != std::errc() || end != digits.data() + digits.size() || time == 0) {
    return std::nullopt;
  }
  return Time{time};
}

std::string startupRemoveMessage(std::string_view startupId) {
  // A value ends at a space; a backslash makes a space, a quote or itself part of it.
  std::string message = "remove: ID=";
  for (const char c : startupId) {
    if (c == ' ' || c == '"' || c == '\\') message += '\\';
    message += c;
  }
  return message;
}

void sendStartupMessage(Display* display, Window window, std::string_view message) {
  const Window root = DefaultRootWindow(display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = window;
  event.xclient.format = 8;
  event.xclient.message_type = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom continued = XInternAtom(display, "_NET_STARTUP_INFO", False);
  // The message ends with its NUL byte, which may start a chunk of its own.
  const std::string text(message);
  for (std::size_t at = 0; at <= text.size(); at += kChunkBytes) {
    std::memset(event.xclient.data.b, 0, sizeof event.xclient.data.b);
    std::memcpy(event.xclient.data.b, text.data() + at, std::min(kChunkBytes, text.size() - at));
    XSendEvent(display, root, False, PropertyChangeMask, &event);
    event.xclient.message_type = continued;
  }
  XFlush(display);
}

void requestActivation(Display* display, Window window, Time time) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = window;
  event.xclient.format = 32;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.data.l[0] = kFromApplication;
  event.xclient.data.l[1] = static_cast<long>(time);
  event.xclient.data.l[2] = 0;  // none of this program's windows is active
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

}  // namespace quintrel::x11
