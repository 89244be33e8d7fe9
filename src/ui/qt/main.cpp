// quintrel for Linux (Qt 6 Widgets; X11, and Wayland through the desktop portals).
#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/application.h"
#include "table/hotkey_columns.h"
#include "ui/qt/command_line_modes.h"
#include "ui/qt/cp936_qstring.h"
#include "ui/qt/main_window.h"
#include "ui/qt/session/desktop_session.h"
#include "ui/qt/single_instance.h"
#include "ui/qt/termination_signals.h"
#include "ui/qt/window_activation.h"

int main(int argc, char** argv) {
  // --play, --help, --version: before anything asks for a display, and without the list file's
  // lock (a --play never becomes the list file's program).
  if (const std::optional<int> status = quintrel::qt::runCommandLineMode(argc, argv)) {
    return *status;
  }

  const quintrel::LaunchActivation activation = quintrel::qt::launchActivation();
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quintrel"));
  // The window's app id on Wayland, and the desktop entry the desktop finds its name and icon in.
  QApplication::setDesktopFileName(QStringLiteral("io.github.quintrel"));
  QApplication::setWindowIcon(QIcon::fromTheme(
      QStringLiteral("quintrel"), QIcon(QApplication::applicationDirPath() + "/quintrel.png")));

  // A list file that a running quintrel has open stays that program's: it comes to the front, and
  // this start ends before anything reads the file.
  quintrel::qt::SingleInstance instance(quintrel::kListFileName, activation);
  if (!instance.isFirst()) return instance.endLaterStart();

  // The process-wide objects exist before the main window and are released after it is gone.
  const std::unique_ptr<quintrel::qt::DesktopSession> desktop = quintrel::qt::openDesktopSession();
  quintrel::Application app{std::filesystem::path(quintrel::kListFileName), desktop->inputHooks(),
                            quintrel::qt::textCodec(), &desktop->desktopShortcuts()};
  quintrel::qt::MainWindow window(app, *desktop);
  window.created();
  if (const QScreen* screen = QApplication::primaryScreen()) {
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           screen->availableGeometry()));
  }
  window.show();
  instance.answerRequests(window,
                          [&app](std::string_view text, const std::function<void()>& accepted) {
                            return app.playHotkeyText(text, accepted);
                          });
  app.mainWindowShown();
  const quintrel::qt::TerminationSignals closeOnSignal(window);
  return QApplication::exec();
}
