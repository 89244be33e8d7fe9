// System-wide hotkeys in a Wayland session, through the desktop's global-shortcuts portal. The
// desktop, not the program, owns the keys there: it binds what the program asks for, or asks the
// user, or binds another key, and says so only later, in a portal answer.
//
// So a registration is answered at once from what the program knows: a key no keyboard has, a
// combination another id holds, or one the desktop declined or changed earlier in this run is
// refused; anything else is accepted. The registrations of one apply are collected and, when the
// event loop next runs, bound in one session (only when the set of combinations changed). When the
// desktop's answer (or, on Plasma, its shortcut daemon) shows a combination unbound or bound to
// another key, that combination is dropped, reported through the refusedLater callback, and
// refused at once by every later apply.
//
// Each session carries the shortcuts twice: in CreateSession's "shortcuts" option, which KDE
// Plasma 5.27 registers (it ignores BindShortcuts but to open its settings), and in BindShortcuts,
// which newer Plasma and GNOME take. BindShortcuts is sent only when the session does not list the
// shortcuts already, so Plasma 5.27 opens no settings window.
#pragma once

#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/key_combo.h"
#include "platform/system_hotkeys.h"
#include "platform/wayland/portal_request.h"

namespace quintrel::wayland {

class PortalHotkeys final : public QObject, public SystemHotkeys {
  Q_OBJECT

 public:
  // A pressed hotkey: its id and WM_HOTKEY's lParam (modifiers low, virtual key high).
  using Pressed = std::function<void(int id, long lParam)>;
  // Combinations accepted earlier that the desktop did not bind as asked.
  using RefusedLater = std::function<void(const std::vector<KeyCombo>&)>;

  // applicationId: the id the program gave the portal.
  PortalHotkeys(QString applicationId, Pressed pressed, RefusedLater refusedLater);
  ~PortalHotkeys() override;

  // Whether the session's portal offers global shortcuts.
  static bool available();

  bool registerHotkey(int id, unsigned modifiers, int virtualKey) override;
  HotkeyRefusal lastRefusal() const override { return lastRefusal_; }
  bool unregisterHotkey(int id) override;

 public slots:
  void activated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong timestamp,
                 const QVariantMap& options);

 private:
  using ComboKey = std::uint64_t;
  static ComboKey keyOf(KeyCombo combo);

  void scheduleBind();
  void bind();
  void sessionCreated(unsigned code, const QVariantMap& results);
  void listAfterCreate(unsigned code, const QVariantMap& results);
  void bindShortcuts();
  void judge(bool answered, const PortalShortcuts& bound);
  PortalShortcuts shortcutsAsked() const;
  std::set<ComboKey> wantedCombos() const;

  QString applicationId_;
  Pressed pressed_;
  RefusedLater refusedLater_;
  HotkeyRefusal lastRefusal_ = HotkeyRefusal::Unknown;
  std::map<int, KeyCombo> wanted_;        // id -> combination, as registered
  std::set<ComboKey> declinedByDesktop_;  // for the rest of the run
  std::map<ComboKey, KeyCombo> asked_;    // what the live session was asked to bind
  QString session_;
  bool scheduled_ = false;
  bool busy_ = false;  // a session is being made and bound
};

}  // namespace quintrel::wayland
