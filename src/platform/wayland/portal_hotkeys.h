// System-wide hotkeys in a Wayland session, through the desktop's global-shortcuts portal. The
// desktop, not the program, owns the keys there: it binds what the program asks for, or asks the
// user, or binds another key or none, and says so only later, in a portal answer.
//
// So a registration is answered at once from what the program knows: a key no keyboard has, or a
// combination another id holds, is refused; anything else is accepted. The registrations of one
// apply are collected and, when the event loop next runs, bound in a new session, unless every
// combination wanted is bound already. An apply does not wait for an answer still under way: it
// gives that request up. When the answer leaves combinations without a key, they are reported
// through the unbound callback with the desktop's reason, and asked for again at the next apply
// (the user may have given them keys in the desktop's settings meanwhile). A portal that restarts
// has dropped the session: the next apply binds everything again.
//
// Each session carries the shortcuts twice: in CreateSession's "shortcuts" option, which KDE
// Plasma 5.27 registers (it ignores BindShortcuts but to open its settings), and in BindShortcuts,
// which newer Plasma and GNOME take. BindShortcuts is sent only when the session does not list
// exactly the shortcuts asked already, so Plasma 5.27 opens no settings window.
#pragma once

#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "platform/desktop_refusal.h"
#include "platform/key_combo.h"
#include "platform/system_hotkeys.h"
#include "platform/wayland/portal_request.h"
#include "platform/wayland/shortcut_verdict.h"

namespace quintrel::wayland {

class PortalHotkeys final : public QObject, public SystemHotkeys {
  Q_OBJECT

 public:
  // A pressed hotkey: its id and WM_HOTKEY's lParam (modifiers low, virtual key high).
  using Pressed = std::function<void(int id, long lParam)>;
  // Combinations accepted earlier that the desktop left without a key, and why.
  using Unbound = std::function<void(const UnboundHotkeys&)>;

  // applicationId: the id the program gave the portal.
  PortalHotkeys(QString applicationId, Pressed pressed, Unbound unbound);
  ~PortalHotkeys() override;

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
  void sessionCreated(const PortalReply& reply);
  void listed(const PortalReply& reply);
  void bindShortcuts();
  void judge(const PortalEnd& end, const ShortcutIds& listed);
  void portalRestarted();
  PortalShortcuts shortcutsAsked() const;
  ShortcutIds idsAsked() const;
  std::set<ComboKey> wantedCombos() const;

  QString applicationId_;
  Pressed pressed_;
  Unbound unbound_;
  HotkeyRefusal lastRefusal_ = HotkeyRefusal::Unknown;
  std::map<int, KeyCombo> wanted_;      // id -> combination, as registered
  std::map<ComboKey, KeyCombo> asked_;  // what the session made last was asked to bind
  std::set<ComboKey> bound_;            // what the desktop bound of it
  QString session_;
  QPointer<PortalCall> pending_;  // the request under way for the session, if any
  bool scheduled_ = false;
  bool changed_ = false;  // registrations since the last session was asked for
};

}  // namespace quintrel::wayland
