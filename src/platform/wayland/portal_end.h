// How one request to the desktop's portal ended: with its Response (0 success, 1 the user
// cancelled, 2 anything else), with a D-Bus error instead (the portal or its backend is not there,
// or refused the call), or with nothing within the bound the program waits. Plain data, so that
// what the program makes of an answer is decided without a portal.
#pragma once

#include <string>

#include "platform/desktop_refusal.h"

namespace quintrel::wayland {

struct PortalEnd {
  enum class Kind { Response, Error, Silent };
  Kind kind = Kind::Response;
  unsigned code = 0;      // Response: its code
  std::string errorName;  // Error: the D-Bus error's name

  bool succeeded() const { return kind == Kind::Response && code == 0; }
};

// Why the desktop did not do what was asked, for an end that is no success.
DesktopRefusal refusalOf(const PortalEnd& end);

// Whether the D-Bus error that answered Registry.Register says the portal has no such call: a
// portal older than 1.19.4, where a program outside a sandbox goes without an application id.
bool lacksRegistry(const std::string& errorName);

}  // namespace quintrel::wayland
