#include "ui/qt/command_line_modes.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/play_answer.h"
#include "table/hotkey_columns.h"
#include "ui/qt/single_instance.h"

namespace quintrel::qt {
namespace {

// The options QGuiApplication and QApplication take for themselves.
constexpr FrontEndOption kQtOptions[] = {
    {"-platform", true},    {"-platformpluginpath", true}, {"-platformtheme", true},
    {"-plugin", true},      {"-qmljsdebugger", true},      {"-qwindowgeometry", true},
    {"-qwindowicon", true}, {"-qwindowtitle", true},       {"-session", true},
    {"-display", true},     {"-geometry", true},           {"-style", true},
    {"-stylesheet", true},  {"-reverse", false},           {"-widgetcount", false},
};

constexpr std::string_view kSystemFiles =
    "  $XDG_RUNTIME_DIR/quintrel/\n"
    "                       the lock and the socket by which a start and --play find the\n"
    "                       quintrel that runs for a list file (private to the user)\n"
    "  ~/.local/state/quintrel/\n"
    "                       the state folder ($XDG_STATE_HOME/quintrel): remote-desktop-token-*,\n"
    "                       the desktop's consent to click in a Wayland session, per list file\n";

int play(int argc, char** argv, const std::string& text) {
  const std::string listFile =
      QDir::current().absoluteFilePath(QString::fromUtf8(kListFileName)).toStdString();
  PlayAnswer answer = PlayAnswer::Played;
  if (const auto refused = refusedPlayText(text)) {
    answer = *refused;
  } else {
    // The socket wants an event dispatcher; the core application has one and needs no display.
    const QCoreApplication core(argc, argv);
    // The command's one line says what happened; Qt's notes (a runtime folder it had to choose)
    // are not for its callers.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    answer = askRunningProgramToPlay(kListFileName, QString::fromLocal8Bit(text));
  }
  if (answer != PlayAnswer::Played) {
    std::fprintf(stderr, "%s\n", playFailureLine(answer, text, listFile).c_str());
  }
  return playExitStatus(answer);
}

}  // namespace

std::optional<int> runCommandLineMode(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const CommandLine command = readCommandLine(arguments, kQtOptions);
  switch (command.mode) {
    case CommandLine::Mode::Window:
      return std::nullopt;
    case CommandLine::Mode::Help:
      std::fputs(helpText(kSystemFiles).c_str(), stdout);
      return 0;
    case CommandLine::Mode::Version:
      std::fputs(versionLine(QUINTREL_VERSION).c_str(), stdout);
      return 0;
    case CommandLine::Mode::Wrong:
      std::fprintf(stderr, "quintrel: %s\n%s", command.problem.c_str(), shortUsage().c_str());
      return kWrongCommandLineStatus;
    case CommandLine::Mode::Play:
      break;
  }
  return play(argc, argv, command.playText);
}

}  // namespace quintrel::qt
