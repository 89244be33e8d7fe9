#include "platform/wayland/portal_hotkeys.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QTimer>
#include <utility>

#include "platform/wayland/kde_shortcut_keys.h"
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

}  // namespace

PortalHotkeys::PortalHotkeys(QString applicationId, Pressed pressed, RefusedLater refusedLater)
    : applicationId_(std::move(applicationId)),
      pressed_(std::move(pressed)),
      refusedLater_(std::move(refusedLater)) {
  registerPortalTypes();
  QDBusConnection::sessionBus().connect(
      kPortalService, kPortalPath, kInterface, QStringLiteral("Activated"), this,
      SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

PortalHotkeys::~PortalHotkeys() { closePortalSession(session_); }

bool PortalHotkeys::available() { return portalVersion(kInterface) > 0; }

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
  if (declinedByDesktop_.contains(keyOf(combo))) {
    lastRefusal_ = HotkeyRefusal::ChangedByDesktop;
    return false;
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
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, &PortalHotkeys::bind);
}

std::set<PortalHotkeys::ComboKey> PortalHotkeys::wantedCombos() const {
  std::set<ComboKey> combos;
  for (const auto& [id, combo] : wanted_) combos.insert(keyOf(combo));
  return combos;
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
  if (busy_) return;  // the answer under way looks again
  std::set<ComboKey> wanted = wantedCombos();
  std::set<ComboKey> asked;
  for (const auto& [key, combo] : asked_) asked.insert(key);
  if (wanted == asked) return;

  // The old session goes first, and is gone when Close returns, so the new one can take its
  // name; no event is handled meanwhile.
  if (!session_.isEmpty()) {
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(kPortalService, session_,
                                       QStringLiteral("org.freedesktop.portal.Session"),
                                       QStringLiteral("Close")),
        QDBus::Block, 2000);
    session_.clear();
  }
  asked_.clear();
  for (const auto& [id, combo] : wanted_) asked_.emplace(keyOf(combo), combo);
  if (asked_.empty()) return;

  busy_ = true;
  const QVariantMap options{
      {QStringLiteral("session_handle_token"), kSessionToken},
      {QStringLiteral("shortcuts"), QVariant::fromValue(shortcutsAsked())},
  };
  callPortal(kInterface, QStringLiteral("CreateSession"), {options}, this,
             [this](unsigned code, const QVariantMap& results) { sessionCreated(code, results); });
}

void PortalHotkeys::sessionCreated(unsigned code, const QVariantMap& results) {
  session_ = code == 0 ? sessionHandleOf(results) : QString();
  if (session_.isEmpty()) {
    qWarning("quintrel: the desktop made no global-shortcuts session (answer %u)", code);
    judge(true, {});
    return;
  }
  callPortal(kInterface, QStringLiteral("ListShortcuts"),
             {QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap{}}, this,
             [this](unsigned listed, const QVariantMap& found) { listAfterCreate(listed, found); });
}

void PortalHotkeys::listAfterCreate(unsigned code, const QVariantMap& results) {
  const PortalShortcuts listed = portalShortcutsOf(results.value(QStringLiteral("shortcuts")));
  // Plasma 5.27 has bound them from CreateSession already: asking again would only open its
  // settings.
  if (code == 0 && listed.size() >= static_cast<qsizetype>(asked_.size())) {
    judge(true, listed);
    return;
  }
  bindShortcuts();
}

void PortalHotkeys::bindShortcuts() {
  callPortal(kInterface, QStringLiteral("BindShortcuts"),
             {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcutsAsked()),
              QString(), QVariantMap{}},
             this, [this](unsigned code, const QVariantMap& results) {
               // 1: the user closed the desktop's dialog; nothing is bound.
               if (code == 1) return judge(true, {});
               if (code != 0) return judge(false, {});
               judge(true, portalShortcutsOf(results.value(QStringLiteral("shortcuts"))));
             });
}

// answered: the desktop said what it bound; otherwise nothing is known, and every shortcut is
// taken to work (a press will tell).
void PortalHotkeys::judge(bool answered, const PortalShortcuts& bound) {
  busy_ = false;
  // KDE names its component for the session by the application id the portal saw (none for a
  // program outside a sandbox on older portals) and the session's token.
  const std::optional<QSet<QString>> withoutKeys =
      answered ? kdeShortcutsWithoutKeys({applicationId_ + kSessionToken, kSessionToken})
               : std::nullopt;
  if (answered) {
    for (auto it = asked_.begin(); it != asked_.end();) {
      const KeyCombo combo = it->second;
      const QString id = shortcutIdOf(combo);
      const std::string trigger = shortcutTrigger(combo.modifiers, combo.key);
      bool kept = false;
      for (const PortalShortcut& shortcut : bound) {
        if (shortcut.id != id) continue;
        const QString description =
            shortcut.properties.value(QStringLiteral("trigger_description")).toString();
        kept = !description.trimmed().isEmpty() &&
               !desktopChangedTrigger(trigger, description.toStdString()) &&
               !(withoutKeys && withoutKeys->contains(id));
      }
      if (kept) {
        ++it;
        continue;
      }
      declinedByDesktop_.insert(it->first);
      it = asked_.erase(it);
    }
  }
  // The ids of declined combinations play nothing: they are no longer wanted.
  std::vector<KeyCombo> reported;
  for (auto it = wanted_.begin(); it != wanted_.end();) {
    if (declinedByDesktop_.contains(keyOf(it->second))) {
      bool seen = false;
      for (const KeyCombo& combo : reported) seen = seen || combo == it->second;
      if (!seen) reported.push_back(it->second);
      it = wanted_.erase(it);
    } else {
      ++it;
    }
  }
  // Registrations made while the answer was under way.
  scheduleBind();
  if (!reported.empty() && refusedLater_) refusedLater_(reported);
}

void PortalHotkeys::activated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong,
                              const QVariantMap&) {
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
