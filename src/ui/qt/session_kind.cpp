#include "ui/qt/session_kind.h"

#include <cstdlib>
#include <string_view>

namespace quintrel::qt {

bool isWaylandSession() {
  const char* type = std::getenv("XDG_SESSION_TYPE");
  if (type != nullptr && std::string_view(type) == "wayland") return true;
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return display != nullptr && display[0] != '\0';
}

}  // namespace quintrel::qt
