/*
 * Decides from the portal's answer which of the asked shortcut ids play, and why the others do
 * not.
 */
#include "platform/wayland/shortcut_verdict.h"

namespace quintrel::wayland {

bool needsBind(const ShortcutIds& asked, const PortalEnd& end, const ShortcutIds& listed) {
  return !end.succeeded() || listed != asked;
}

ShortcutVerdict judgeShortcuts(const ShortcutIds& asked, const PortalEnd& end,
                               const ShortcutIds& listed,
                               const std::optional<ShortcutIds>& withoutKeys) {
  ShortcutVerdict verdict;
  // A request that did not succeed leaves every asked id unbound, told with the refusal its end
  // gives.
  if (!end.succeeded()) {
    verdict.unbound = asked;
    verdict.refusal = refusalOf(end);
    return verdict;
  }
  // On success, an asked id that is unlisted or keyless is put down to a missing key; listed ids
  // that were not asked are ignored.
  verdict.refusal = {DesktopRefusal::Why::NoKey, {}};
  for (const std::string& id : asked) {
    const bool keyless = withoutKeys && withoutKeys->contains(id);
    (listed.contains(id) && !keyless ? verdict.bound : verdict.unbound).insert(id);
  }
  return verdict;
}

}  // namespace quintrel::wayland
