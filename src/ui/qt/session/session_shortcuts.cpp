/*
 * Works out from $XDG_CURRENT_DESKTOP which desktop's shortcut settings apply, and serves the
 * shortcut side of a session. FixedDesktopShortcuts keeps the need it is made with.
 * SessionShortcuts learns its need from portalAnswered, which must run before addShortcuts. When
 * the portal serves no hotkeys on GNOME, portalAnswered opens the GSettings store and clears stale
 * entries. addShortcuts then makes the GNOME shortcut hotkeys once and points the deferred hotkeys
 * at them.
 */
#include "ui/qt/session/session_shortcuts.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/desktop_shortcuts_message.h"
#include "hotkeytext/hotkey_text.h"
#include "platform/gnome/gsettings_shortcut_store.h"
#include "ui/qt/cp936_qstring.h"

namespace quintrel::qt {
namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // Cast to unsigned char first, since tolower on a negative char is undefined.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

DesktopShortcuts::Settings currentSettings() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return shortcutSettingsOf(desktop != nullptr ? desktop : "");
}

std::string ownProgramPath() {
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

// The folder the program runs in, where its list file is: a command changes into it.
std::string currentFolder() {
  std::error_code error;
  // The error_code overload does not throw; on failure the folder is empty.
  return std::filesystem::current_path(error).string();
}

}  // namespace

DesktopShortcuts::Settings shortcutSettingsOf(std::string_view currentDesktop) {
  const std::string desktops = lowerCase(currentDesktop);
  // "gnome" matches anywhere: "ubuntu:GNOME" lowers to "ubuntu:gnome" and gives Gnome. The other
  // names must match a whole colon-separated entry, so "x:sway" matches but "swayfx" does not.
  if (desktops.find("gnome") != std::string::npos) return DesktopShortcuts::Settings::Gnome;
  std::string_view rest = desktops;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view name = rest.substr(0, colon);
    if (name == "sway") return DesktopShortcuts::Settings::Sway;
    if (name == "hyprland") return DesktopShortcuts::Settings::Hyprland;
    // Past the last colon npos empties rest and ends the loop.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return DesktopShortcuts::Settings::Other;
}

FixedDesktopShortcuts::FixedDesktopShortcuts(Need need)
    : need_(need), settings_(currentSettings()) {}

std::string FixedDesktopShortcuts::programPath() const { return ownProgramPath(); }

SessionShortcuts::SessionShortcuts(SessionEvents& events, DeferredHotkeys& hotkeys)
    : events_(events),
      hotkeys_(hotkeys),
      settings_(currentSettings()),
      folder_(currentFolder()),
      ownPrefix_(gnome::ownPathPrefix(folder_)) {}

// The shortcuts go first, while the hotkeys they serve are still there.
SessionShortcuts::~SessionShortcuts() { gnomeHotkeys_.reset(); }

void SessionShortcuts::portalAnswered(bool servesHotkeys) {
  // None when the portal serves hotkeys, UserBinds when it does not, CanAdd only when a GNOME
  // store has also opened.
  need_ = Need::None;
  if (!servesHotkeys) {
    need_ = Need::UserBinds;
    if (settings_ == Settings::Gnome) store_ = gnome::openGSettingsShortcutStore();
    if (store_) {
      need_ = Need::CanAdd;
      // This folder's shortcuts are this program's alone: any still listed are left by a run
      // that could not take them away (it was killed).
      gnome::updateCustomShortcuts(*store_, ownPrefix_, {});
    }
  }
  // Told after need_ is settled, so the listener reads the final need.
  if (events_.desktopShortcutsKnown) events_.desktopShortcutsKnown();
}

std::string SessionShortcuts::programPath() const { return ownProgramPath(); }

bool SessionShortcuts::addShortcuts() {
  // Once made, later calls return true without making a second object.
  if (gnomeHotkeys_) return true;
  // store_ is dereferenced only when need_ is CanAdd, which portalAnswered sets only with a store
  // open; a read-only store demotes the need to UserBinds.
  if (need_ != Need::CanAdd || !store_->writable()) {
    need_ = Need::UserBinds;
    return false;
  }
  const std::string program = programPath();
  gnomeHotkeys_ = std::make_unique<gnome::GnomeShortcutHotkeys>(
      *store_, ownPrefix_,
      [program, folder = folder_](KeyCombo combo) {
        // The hotkey text comes in CP936 and goes to GNOME as UTF-8, in both the shortcut's name
        // and its command.
        const QByteArray text = fromCp936(writeHotkeyText(combo)).toUtf8();
        const std::string hotkey(text.constData(), static_cast<std::size_t>(text.size()));
        return gnome::CustomShortcut{
            "quintrel " + hotkey, playCommand(program, folder, hotkey), {}};
      },
      [this] {
        // One write for all the registrations of an apply.
        QTimer::singleShot(0, this, [this] {
          if (gnomeHotkeys_ && !gnomeHotkeys_->update()) {
            qWarning("quintrel: GNOME's settings did not take the custom shortcuts");
          }
        });
      });
  // From here on the deferred hotkeys hand their registrations to GNOME's custom shortcuts.
  hotkeys_.serveBy(*gnomeHotkeys_);
  return true;
}

}  // namespace quintrel::qt
