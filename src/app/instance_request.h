// The requests that reach the running program of a list file over its local socket (Linux), one
// line each: "show" from a later start of the program in the same folder, "play TEXT" from
// `quintrel --play`.
//
// A later start hands on what its launcher gave it to bring a window forward: desktops that
// prevent focus stealing let a program take the focus only with such proof of the user's action.
// It travels as fields after the word, "show activation-token=T startup-id=I", each left out when
// empty. A running program of a version before the fields refuses such a line (it knows only
// "show"); the later start then asks again without them.
#pragma once

#include <string>
#include <string_view>

namespace quintrel {

// What a start's launcher gave it to bring a window forward.
struct LaunchActivation {
  std::string activationToken;  // XDG_ACTIVATION_TOKEN: an xdg-activation token (Wayland)
  std::string startupId;        // DESKTOP_STARTUP_ID: a startup notification id (X11)

  bool operator==(const LaunchActivation&) const = default;
};

struct InstanceRequest {
  enum class Kind { Show, Play, Malformed };
  Kind kind = Kind::Malformed;
  LaunchActivation activation;  // of a Show
  std::string playText;         // of a Play: the hotkey text, UTF-8

  bool operator==(const InstanceRequest&) const = default;
};

// The show request's line, without its line break. A value that a line cannot carry (a space, a
// control character, a byte beyond ASCII: no launcher makes such ids) is left out.
std::string showRequestLine(const LaunchActivation& activation);
// The play request's line for a hotkey text (UTF-8), without its line break.
std::string playRequestLine(std::string_view text);
// A request's line, without its line break. Fields of a show that this version does not know are
// passed over, so that a later version may add some.
InstanceRequest parseInstanceRequest(std::string_view line);

}  // namespace quintrel
