// The Wayland test rig itself (scripts/wayland-session.sh): a native window maps on its compositor,
// fake input reaches that window as a user's keyboard and mouse would, the desktop portal offers
// what quintrel needs on Wayland, and fake keys fire a shortcut bound through the portal. Runs
// only inside the rig, so that it never presses keys on the user's own desktop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "x11_session.h"

namespace quintrel::e2e {
namespace {

// What a shell command printed, when it succeeded.
std::optional<std::string> outputOf(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return std::nullopt;
  std::string output;
  char chunk[256];
  while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe.get())) {
    output.append(chunk, got);
  }
  if (pclose(pipe.release()) != 0) return std::nullopt;
  return output;
}

// A property of the portal's desktop object, as gdbus prints it: "(<uint32 2>,)".
std::optional<std::string> portalProperty(const std::string& interface, const std::string& name) {
  return outputOf(
      "gdbus call --session --dest org.freedesktop.portal.Desktop"
      " --object-path /org/freedesktop/portal/desktop"
      " --method org.freedesktop.DBus.Properties.Get " +
      interface + " " + name);
}

// The number in gdbus's "(<uint32 7>,)".
long uint32In(const std::string& printed) {
  const auto at = printed.find("uint32 ");
  return at == std::string::npos ? -1 : std::strtol(printed.c_str() + at + 7, nullptr, 10);
}

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The portal's list of shortcuts, a(sa{sv}): an id and its properties each.
using ShortcutList = QList<std::pair<QString, QVariantMap>>;

// Keeps the signals of the portal that it is connected to.
class SignalCatcher : public QObject {
  Q_OBJECT
 public:
  // The first signal caught since the last call, waiting up to timeout for it.
  std::optional<QDBusMessage> next(std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    while (caught_.empty() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (caught_.empty()) return std::nullopt;
    QDBusMessage first = caught_.front();
    caught_.erase(caught_.begin());
    return first;
  }

 public slots:
  void take(const QDBusMessage& message) { caught_.push_back(message); }

 private:
  std::vector<QDBusMessage> caught_;
};

// Calls a portal method that answers through a Request object, and returns the results of its
// Response; nothing when it failed or was refused.
std::optional<QVariantMap> portalRequest(QDBusConnection& bus, const QString& method,
                                         const QVariantList& arguments, const QString& token) {
  SignalCatcher response;
  const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
  bus.connect(kPortal, kPortalPath + "/request/" + sender + "/" + token,
              QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
              &response, SLOT(take(QDBusMessage)));
  QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kShortcuts, method);
  call.setArguments(arguments);
  if (bus.call(call).type() == QDBusMessage::ErrorMessage) return std::nullopt;
  const auto answer = response.next(10s);
  if (!answer || answer->arguments().size() != 2 || answer->arguments()[0].toUInt() != 0) {
    return std::nullopt;
  }
  return qdbus_cast<QVariantMap>(answer->arguments()[1]);
}

class WaylandRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("QUINTREL_WAYLAND_RIG") == nullptr) {
      GTEST_SKIP() << "not inside the Wayland test rig (scripts/test-wayland.sh starts it)";
    }
    setenv("QT_QPA_PLATFORM", "wayland", 1);
  }

  // Starts the probe and waits until it covers the output with the keyboard focus.
  void showProbe() {
    probe_ = std::make_unique<HelperRun>(WAYLAND_PROBE, std::vector<std::string>{});
    const auto ready = probe_->nextLine(20s);
    ASSERT_TRUE(ready) << "the probe window did not map with the keyboard focus";
    std::istringstream words(*ready);
    std::string word;
    ASSERT_TRUE(words >> word >> width_ >> height_ && word == "ready") << *ready;
  }

  static bool fakeInput(const std::string& arguments) {
    return run(std::string(WAYLAND_FAKE_INPUT) + " " + arguments);
  }

  std::unique_ptr<HelperRun> probe_;
  int width_ = 0, height_ = 0;
};

TEST_F(WaylandRigTest, FakeKeysReachTheFocusedWindow) {
  ASSERT_NO_FATAL_FAILURE(showProbe());
  // Combinations that KWin keeps none of for itself (Ctrl + F1 switches its desktops).
  ASSERT_TRUE(fakeInput("keys 29 48"));  // Ctrl + B
  EXPECT_EQ(probe_->nextLine(5s), "key 29");
  EXPECT_EQ(probe_->nextLine(5s), "key 48");
  ASSERT_TRUE(fakeInput("keys 42 56 30"));  // Shift + Alt + A
  EXPECT_EQ(probe_->nextLine(5s), "key 42");
  EXPECT_EQ(probe_->nextLine(5s), "key 56");
  EXPECT_EQ(probe_->nextLine(5s), "key 30");
}

TEST_F(WaylandRigTest, FakeClicksLandWhereTheyAreAimed) {
  ASSERT_NO_FATAL_FAILURE(showProbe());
  // Opposite corners and a point inside, so that no offset or scale hides.
  const struct {
    std::string button;
    int x, y;
    std::string logged;
  } clicks[] = {
      {"left", 0, 0, "press 1 0 0"},
      {"right", 321, 123, "press 3 321 123"},
      {"left", width_ - 1, height_ - 1,
       "press 1 " + std::to_string(width_ - 1) + " " + std::to_string(height_ - 1)},
  };
  for (const auto& click : clicks) {
    ASSERT_TRUE(fakeInput("click " + std::to_string(click.x) + " " + std::to_string(click.y) + " " +
                          click.button));
    EXPECT_EQ(probe_->nextLine(5s), click.logged);
  }
}

TEST_F(WaylandRigTest, PortalOffersGlobalShortcutsAndPointerControl) {
  const auto shortcuts = portalProperty("org.freedesktop.portal.GlobalShortcuts", "version");
  ASSERT_TRUE(shortcuts) << "the portal has no GlobalShortcuts";
  EXPECT_GE(uint32In(*shortcuts), 1) << *shortcuts;

  // Bit 2 of the device types: the pointer, which playback moves and clicks.
  const auto devices =
      portalProperty("org.freedesktop.portal.RemoteDesktop", "AvailableDeviceTypes");
  ASSERT_TRUE(devices) << "the portal has no RemoteDesktop";
  EXPECT_TRUE(uint32In(*devices) & 2) << *devices;

  // RemoteDesktop aims its clicks through a screen cast of the output.
  const auto casts = portalProperty("org.freedesktop.portal.ScreenCast", "AvailableSourceTypes");
  ASSERT_TRUE(casts) << "the portal has no ScreenCast";
  EXPECT_TRUE(uint32In(*casts) & 1) << *casts;  // monitors
}

// The hotkey path of a program on this desktop: a GlobalShortcuts session of the portal with a
// shortcut, its keys pressed while another window has the focus, and the portal's Activated.
TEST_F(WaylandRigTest, FakeKeysFireAPortalShortcutWhileAnotherWindowHasTheFocus) {
  ASSERT_NO_FATAL_FAILURE(showProbe());
  int argc = 1;
  char name[] = "wayland_rig_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  qDBusRegisterMetaType<std::pair<QString, QVariantMap>>();
  qDBusRegisterMetaType<ShortcutList>();
  QDBusConnection bus = QDBusConnection::sessionBus();
  ASSERT_TRUE(bus.isConnected());

  const ShortcutList shortcuts{
      {QStringLiteral("play"),
       {{QStringLiteral("description"), QStringLiteral("Play the rows of Ctrl + Shift + F7")},
        {QStringLiteral("preferred_trigger"), QStringLiteral("CTRL+SHIFT+F7")}}}};
  // KDE's backend of Plasma 5.27 takes the shortcuts from the session's options only (and its
  // BindShortcuts opens the shortcut settings); later ones take them from BindShortcuts.
  const auto created = portalRequest(
      bus, QStringLiteral("CreateSession"),
      {QVariantMap{{QStringLiteral("handle_token"), QStringLiteral("create")},
                   {QStringLiteral("session_handle_token"), QStringLiteral("quintrel_rig")},
                   {QStringLiteral("shortcuts"), QVariant::fromValue(shortcuts)}}},
      QStringLiteral("create"));
  ASSERT_TRUE(created) << "the portal made no GlobalShortcuts session";
  const QString session = created->value(QStringLiteral("session_handle")).toString();
  const auto bound = portalRequest(
      bus, QStringLiteral("BindShortcuts"),
      {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(shortcuts), QString(),
       QVariantMap{{QStringLiteral("handle_token"), QStringLiteral("bind")}}},
      QStringLiteral("bind"));
  ASSERT_TRUE(bound) << "the portal bound no shortcut";

  SignalCatcher activated;
  bus.connect(kPortal, kPortalPath, kShortcuts, QStringLiteral("Activated"), &activated,
              SLOT(take(QDBusMessage)));
  ASSERT_TRUE(fakeInput("keys 29 42 65"));  // Ctrl + Shift + F7
  const auto signal = activated.next(5s);
  ASSERT_TRUE(signal) << "no Activated";
  ASSERT_GE(signal->arguments().size(), 2);
  EXPECT_EQ(qdbus_cast<QDBusObjectPath>(signal->arguments()[0]).path(), session);
  EXPECT_EQ(signal->arguments()[1].toString(), QStringLiteral("play"));
}

}  // namespace
}  // namespace quintrel::e2e

#include "wayland_rig_test.moc"
