#include "platform/wayland/portal_hotkeys.h"

#include <QStringList>
#include <QTimer>
#include <optional>
#include <utility>
#include <vector>

#include "platform/wayland/kde_shortcut_keys.h"
#include "platform/wayland/portal_trace.h"
#include "platform/wayland/shortcut_trigger.h"
#include "platform/window_messages.h"

namespace quintrel::wayland {
namespace {

const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// One name for the program's session: KDE keeps the user's changes to the shortcuts under the
// application and this name, so they last from one run to the next.
const QString kSessionToken = QStringLiteral("quintrel_hotkeys");

// Shortcut ids name the combination, not the hotkey id, which an apply may renumber: the desktop
// remembers what the user made of a shortcut by its id.
QString shortcutIdOf(KeyCombo combo) {
  return QStringLiteral("hotkey-%1-%2").arg(combo.modifiers).arg(combo.key);
}

bool comboOfShortcutId(const QString& id, KeyCombo& combo) {
  const QStringList parts = id.split(QLatin1Char('-'));
  if (parts.size() != 3 || parts[0] != QLatin1String("hotkey")) return false;
  bool modifiersRead = false, keyRead = false;
  combo.modifiers = parts[1].toUInt(&modifiersRead);
  combo.key = parts[2].toInt(&keyRead);
  return modifiersRead && keyRead;
}

QString sessionHandleOf(const QVariantMap& results) {
  const QVariant handle = results.value(QStringLiteral("session_handle"));
  if (handle.canConvert<QDBusObjectPath>()) return handle.value<QDBusObjectPath>().path();
  return handle.toString();
}

ShortcutIds idsListedIn(const QVariantMap& results) {
  ShortcutIds ids;
  for (const PortalShortcut& shortcut :
       portalShortcutsOf(results.value(QStringLiteral("shortcuts"))))
    ids.insert(shortcut.id.toStdString());
  return ids;
}

// KDE's names for the daemon's component of the session: the application id and the session's
// token (Plasma 5.27 to 6.2), the application id alone (from 6.3), and the token alone where the
// portal saw no application id.
QStringList kdeComponentsOf(const QString& applicationId) {
  QStringList components;
  if (!applicationId.isEmpty()) components << applicationId << applicationId + kSessionToken;
  components << QStringLiteral("token_") + kSessionToken << kSessionToken;
  return components;
}

}  // namespace

PortalHotkeys::PortalHotkeys(QString applicationId, Pressed pressed, Unbound unbound)
    : applicationId_(std::move(applicationId)),
      pressed_(std::move(pressed)),
      unbound_(std::move(unbound)) {
  registerPortalTypes();
  portalBus().connect(kPortalService, kPortalPath, kInterface, QStringLiteral("Activated"), this,
                      SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
  watchPortalRestarts(this, [this] { portalRestarted(); });
}

PortalHotkeys::~PortalHotkeys() {
  if (pending_) pending_->abandon();
  closePortalSession(session_);
}

PortalHotkeys::ComboKey PortalHotkeys::keyOf(KeyCombo combo) {
  return (static_cast<ComboKey>(combo.modifiers) << 32) | static_cast<std::uint32_t>(combo.key);
}

bool PortalHotkeys::registerHotkey(int id, unsigned modifiers, int virtualKey) {
  lastRefusal_ = HotkeyRefusal::Unknown;
  const KeyCombo combo{modifiers, virtualKey};
  if (shortcutTrigger(modifiers, virtualKey).empty()) {
    lastRefusal_ = HotkeyRefusal::NoSuchKey;
    return false;
  }
  for (const auto& [otherId, other] : wanted_) {
    if (otherId != id && other == combo) {
      lastRefusal_ = HotkeyRefusal::TakenElsewhere;
      return false;
    }
  }
  wanted_[id] = combo;
  scheduleBind();
  return true;
}

bool PortalHotkeys::unregisterHotkey(int id) {
  if (wanted_.erase(id) == 0) return false;
  scheduleBind();
  return true;
}

void PortalHotkeys::scheduleBind() {
  changed_ = true;
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, &PortalHotkeys::bind);
}

std::set<PortalHotkeys::ComboKey> PortalHotkeys::wantedCombos() const {
  std::set<ComboKey> combos;
  for (const auto& [id, combo] : wanted_) combos.insert(keyOf(combo));
  return combos;
}

ShortcutIds PortalHotkeys::idsAsked() const {
  ShortcutIds ids;
  for (const auto& [key, combo] : asked_) ids.insert(shortcutIdOf(combo).toStdString());
  return ids;
}

PortalShortcuts PortalHotkeys::shortcutsAsked() const {
  PortalShortcuts shortcuts;
  for (const auto& [key, combo] : asked_) {
    const QString trigger = QString::fromStdString(shortcutTrigger(combo.modifiers, combo.key));
    PortalShortcut shortcut;
    shortcut.id = shortcutIdOf(combo);
    shortcut.properties.insert(QStringLiteral("description"),
                               QStringLiteral("quintrel ") + trigger);
    shortcut.properties.insert(QStringLiteral("preferred_trigger"), trigger);
    shortcuts.append(shortcut);
  }
  return shortcuts;
}

void PortalHotkeys::bind() {
  scheduled_ = false;
  if (!changed_) return;
  changed_ = false;
  const std::set<ComboKey> wanted = wantedCombos();
  if (!pending_ && wanted == bound_) return;

  // An answer still under way is for a set no longer wanted: the request is given up (its dialog
  // closes), and so is a session it may have made. The old session goes first, and is gone when
  // Close returns, so the new one can take its name; no event is handled meanwhile.
  const bool creating = pending_ && session_.isEmpty();
  if (pending_) pending_->abandon();
  pending_ = nullptr;
  closePortalSession(creating ? sessionPathFor(kSessionToken) : session_, true);
  session_.clear();
  bound_.clear();
  asked_.clear();
  for (const auto& [id, combo] : wanted_) asked_.emplace(keyOf(combo), combo);
  if (asked_.empty()) return;

  const QVariantMap options{
      {QStringLiteral("session_handle_token"), kSessionToken},
      {QStringLiteral("shortcuts"), QVariant::fromValue(shortcutsAsked())},
  };
  pending_ = callPortal(kInterface, QStringLiteral("CreateSession"), {options}, this,
                        [this](const PortalReply& reply) { sessionCreated(reply); });
}

void PortalHotkeys::sessionCreated(const PortalReply& reply) {
  pending_ = nullptr;
  session_ = reply.end.succeeded() ? sessionHandleOf(reply.results) : QString();
  if (session_.isEmpty()) {
    qWarning("quintrel: the desktop made no global-shortcuts session");
    // A success without a session is the desktop failing all the same.
    return judge(reply.end.succeeded() ? PortalEnd{PortalEnd::Kind::Response, 2, {}} : reply.end,
                 {});
  }
  pending_ = callPortal(kInterface, QStringLiteral("ListShortcuts"),
                        {QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap{}}, this,
                        [this](const PortalReply& answer) { listed(answer); });
}

void PortalHotkeys::listed(const PortalReply& reply) {
  pending_ = nullptr;
  const ShortcutIds ids = idsListedIn(reply.results);
  if (!needsBind(idsAsked(), reply.end, ids)) return judge(reply.end, ids);
  bindShortcuts();
}

void PortalHotkeys::bindShortcuts() {
  pending_ = callPortal(kInterface, QStringLiteral("BindShortcuts"),
                        {QVariant::fromValue(QDBusObjectPath(session_)),
                         QVariant::fromValue(shortcutsAsked()), QString(), QVariantMap{}},
                        this, [this](const PortalReply& reply) {
                          pending_ = nullptr;
                          judge(reply.end, idsListedIn(reply.results));
                        });
}

void PortalHotkeys::judge(const PortalEnd& end, const ShortcutIds& listed) {
  std::optional<ShortcutIds> withoutKeys;
  if (end.succeeded()) {
    if (const auto keyless = kdeShortcutsWithoutKeys(kdeComponentsOf(applicationId_))) {
      withoutKeys.emplace();
      for (const QString& id : *keyless) withoutKeys->insert(id.toStdString());
    }
  }
  const ShortcutVerdict verdict = judgeShortcuts(idsAsked(), end, listed, withoutKeys);
  UnboundHotkeys unbound{{}, verdict.refusal};
  for (const auto& [key, combo] : asked_) {
    if (verdict.bound.contains(shortcutIdOf(combo).toStdString())) {
      bound_.insert(key);
    } else {
      unbound.combos.push_back(combo);
    }
  }
  // An apply queued meanwhile asks again at once; its own answer is the one to tell.
  if (changed_ || unbound.combos.empty() || !unbound_) return;
  unbound_(unbound);
}

void PortalHotkeys::portalRestarted() {
  qWarning("quintrel: the desktop portal restarted; the hotkeys are bound again at the next apply");
  if (pending_) pending_->abandon();
  pending_ = nullptr;
  session_.clear();
  bound_.clear();
  asked_.clear();
}

void PortalHotkeys::activated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong,
                              const QVariantMap&) {
  tracePortalStep("activated");
  if (session.path() != session_) return;
  KeyCombo combo;
  if (!comboOfShortcutId(shortcutId, combo)) return;
  for (const auto& [id, wanted] : wanted_) {
    if (wanted == combo) {
      // The handler may change the registrations: nothing of the loop is used after it.
      const long lParam = msg::hotkeyLParam(combo.modifiers, combo.key);
      const int pressedId = id;
      pressed_(pressedId, lParam);
      return;
    }
  }
}

}  // namespace quintrel::wayland
