/*
 * Derives the program's own path prefix from its list folder and brings the store's custom
 * shortcuts into line with a wanted set. It writes the changed shortcuts first, then the reordered
 * list with the program's paths last, then clears the program's paths that dropped out, and
 * flushes once at the end if anything changed.
 */
#include "platform/gnome/custom_shortcuts.h"

#include <cstdint>
#include <cstdio>
#include <set>

namespace quintrel::gnome {

std::string ownPathPrefix(std::string_view folder) {
  // 64 bits of FNV-1a: two folders of one user do not meet by chance, and a path stays short.
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char c : folder) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  // The result is kCustomShortcutsFolder, then "quintrel-", then 16 lower-case hex digits, then
  // "-"; the buffer of 17 bytes holds the digits and the terminating null.
  return std::string(kCustomShortcutsFolder) + "quintrel-" + hex + "-";
}

bool updateCustomShortcuts(CustomShortcutStore& store, std::string_view ownPrefix,
                           const std::vector<std::pair<std::string, CustomShortcut>>& wanted) {
  const auto isOwn = [ownPrefix](const std::string& path) { return path.starts_with(ownPrefix); };
  const std::vector<std::string> before = store.paths();
  std::set<std::string> wantedPaths;
  for (const auto& [path, shortcut] : wanted) wantedPaths.insert(path);

  bool stored = true;
  bool changed = false;
  for (const auto& [path, shortcut] : wanted) {
    // A shortcut equal to the stored one is not rewritten, so running again with the same wanted
    // set writes nothing and does not flush.
    if (store.shortcut(path) == shortcut) continue;
    // The call comes before "&& stored", so every later shortcut is still written after a refusal.
    stored = store.setShortcut(path, shortcut) && stored;
    changed = true;
  }
  std::vector<std::string> after;
  for (const std::string& path : before) {
    if (!isOwn(path)) after.push_back(path);
  }
  for (const auto& [path, shortcut] : wanted) after.push_back(path);
  // For example, before [u1, own1, u2] with wanted [own1] gives after [u1, u2, own1], which
  // differs, so the list is written.
  if (after != before) {
    stored = store.setPaths(after) && stored;
    changed = true;
  }
  // Gone from the list first, so the desktop never runs one half cleared.
  for (const std::string& path : before) {
    if (!isOwn(path) || wantedPaths.contains(path)) continue;
    // clearShortcut reports no result, so a failed clear leaves the returned value unchanged.
    store.clearShortcut(path);
    changed = true;
  }
  if (changed) store.flush();
  return stored;
}

}  // namespace quintrel::gnome
