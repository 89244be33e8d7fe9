// What the session offers where the desktop gives programs no system-wide hotkeys (a Wayland
// desktop without the global-shortcuts portal, GNOME before 48 among them): the user binds each
// hotkey's command in the desktop's settings, or, on GNOME, lets the program add them as GNOME's
// custom shortcuts, which then serve the session's hotkeys until the program ends.
//
// GNOME's shortcuts realise the hotkeys port (gnome/gnome_shortcut_hotkeys.h): registering a
// hotkey adds its shortcut, and so every apply, "卸载所有热键" and the program's end keep them in
// step without anything of their own; a press reaches the program as `quintrel --play` through
// its own channel.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <string_view>

#include "platform/desktop_shortcuts.h"
#include "platform/gnome/custom_shortcuts.h"
#include "platform/gnome/gnome_shortcut_hotkeys.h"
#include "ui/qt/session/deferred_ports.h"
#include "ui/qt/session/session_events.h"

namespace quintrel::qt {

// Where keys are bound on the desktop $XDG_CURRENT_DESKTOP names (a list such as "ubuntu:GNOME").
DesktopShortcuts::Settings shortcutSettingsOf(std::string_view currentDesktop);

// A session whose answer is known from the start: X11 (None), or Wayland without the portals in
// this build (UserBinds).
class FixedDesktopShortcuts final : public DesktopShortcuts {
 public:
  explicit FixedDesktopShortcuts(Need need);
  Need need() const override { return need_; }
  Settings settings() const override { return settings_; }
  std::string programPath() const override;
  bool addShortcuts() override { return false; }

 private:
  Need need_;
  Settings settings_;
};

// A Wayland session's, known once the portal has said whether it serves hotkeys.
class SessionShortcuts final : public QObject, public DesktopShortcuts {
 public:
  // hotkeys: the session's, which move to GNOME's shortcuts once the user agrees; events: told
  // when the portal's answer is in. Both outlive this object.
  SessionShortcuts(SessionEvents& events, DeferredHotkeys& hotkeys);
  ~SessionShortcuts() override;

  // The portal's answer: whether it serves system-wide hotkeys itself.
  void portalAnswered(bool servesHotkeys);

  Need need() const override { return need_; }
  Settings settings() const override { return settings_; }
  std::string programPath() const override;
  bool addShortcuts() override;

 private:
  SessionEvents& events_;
  DeferredHotkeys& hotkeys_;
  Need need_ = Need::Unknown;
  Settings settings_;
  std::string folder_;     // the list's, as its commands change into
  std::string ownPrefix_;  // of the program's shortcuts, by that folder
  std::unique_ptr<gnome::CustomShortcutStore> store_;
  std::unique_ptr<gnome::GnomeShortcutHotkeys> gnomeHotkeys_;  // once the user agreed
};

}  // namespace quintrel::qt
