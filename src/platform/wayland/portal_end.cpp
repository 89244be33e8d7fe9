/*
 * Maps an end that is not a success to a refusal: Response 1 is Cancelled, any other code is
 * Failed without a name, a D-Bus error is Failed with its name, and silence is Silent.
 */
#include "platform/wayland/portal_end.h"

namespace quintrel::wayland {

DesktopRefusal refusalOf(const PortalEnd& end) {
  switch (end.kind) {
    case PortalEnd::Kind::Response:
      if (end.code == 1) return {DesktopRefusal::Why::Cancelled, {}};
      return {DesktopRefusal::Why::Failed, {}};
    case PortalEnd::Kind::Error:
      return {DesktopRefusal::Why::Failed, end.errorName};
    case PortalEnd::Kind::Silent:
      break;
  }
  return {DesktopRefusal::Why::Silent, {}};
}

bool lacksRegistry(const std::string& errorName) {
  return errorName == "org.freedesktop.DBus.Error.UnknownMethod" ||
         errorName == "org.freedesktop.DBus.Error.UnknownInterface";
}

}  // namespace quintrel::wayland
