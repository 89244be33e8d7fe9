#include "app/command_line.h"

#include <cstddef>
#include <utility>

namespace quintrel {
namespace {

constexpr std::string_view kUsage =
    "Usage: quintrel                open the window for hotkey.txt in the current folder\n"
    "       quintrel --play TEXT    play hotkey TEXT in the quintrel that has that file open\n"
    "       quintrel --help         show this help\n"
    "       quintrel --version      show the program's version\n";

// The front-end option arg names, without its value: "-platform" and "--platform=xcb" both name
// "-platform"; nothing when it names none.
const FrontEndOption* frontEndOption(std::string_view arg, std::span<const FrontEndOption> options,
                                     bool& valueAttached) {
  if (arg.size() > 2 && arg.substr(0, 2) == "--") arg.remove_prefix(1);
  const std::size_t equals = arg.find('=');
  valueAttached = equals != std::string_view::npos;
  const std::string_view name = arg.substr(0, equals);
  for (const FrontEndOption& option : options) {
    if (option.name == name && (option.takesValue || !valueAttached)) return &option;
  }
  return nullptr;
}

CommandLine wrong(std::string problem) {
  return {CommandLine::Mode::Wrong, {}, std::move(problem)};
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments,
                            std::span<const FrontEndOption> frontEndOptions) {
  CommandLine command;
  bool playGiven = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view arg = arguments[index];
    bool valueAttached = false;
    if (const FrontEndOption* option = frontEndOption(arg, frontEndOptions, valueAttached)) {
      if (option->takesValue && !valueAttached && ++index == arguments.size()) {
        return wrong(std::string(arg) + " needs a value");
      }
      continue;
    }
    if (arg == "--help" || arg == "-h" || arg == "/?") return {CommandLine::Mode::Help, {}, {}};
    if (arg == "--version") return {CommandLine::Mode::Version, {}, {}};
    if (arg == "--play" || arg.substr(0, 7) == "--play=") {
      if (playGiven) return wrong("--play is given twice");
      playGiven = true;
      command.mode = CommandLine::Mode::Play;
      if (arg.size() > 6) {
        command.playText = arg.substr(7);
      } else if (++index < arguments.size()) {
        command.playText = arguments[index];
      } else {
        return wrong("--play needs a hotkey text, such as \"Ctrl + F1\"");
      }
      continue;
    }
    if (!arg.empty() && arg[0] == '-') return wrong("unknown option " + std::string(arg));
    return wrong("unexpected argument \"" + std::string(arg) + "\"");
  }
  return command;
}

std::string helpText(std::string_view systemFiles) {
  std::string text(kUsage);
  text +=
      "\n"
      "quintrel turns keyboard hotkeys into mouse clicks at stored screen positions. Each row of\n"
      "its table holds a hotkey text, a position and a click kind; after 应用热键列表 pressing a\n"
      "hotkey clicks at the positions of its rows, in table order, 200 ms apart.\n"
      "\n"
      "--play TEXT plays the rows of hotkey TEXT exactly as a press of that hotkey would, in the\n"
      "quintrel that has the current folder's hotkey.txt open (it starts no window of its own).\n"
      "TEXT names the hotkey as the table does, in any case and spacing: \"ctrl+f1\" plays\n"
      "\"Ctrl + F1\". It plays the hotkeys of the last 应用热键列表, also those the\n"
      "desktop did not bind, until 卸载所有热键, and ends once the group has played.\n"
      "\n"
      "Files:\n"
      "  hotkey.txt           the table, in the current folder, read at start and saved on close:\n"
      "                       one row per line, number|hotkey|x|y|click kind|\n"
      "  hotkey.original.txt  beside it: a copy of a list file the table could not hold whole\n"
      "  hotkey.unsaved.txt   beside it, or in the state folder: the table, when a save failed\n"
      "                       and the window was closed anyway\n";
  text += systemFiles;
  text +=
      "\n"
      "Exit status: 0 when the window closed, or the running quintrel showed its window or\n"
      "played the hotkey; 1 when it did not answer within 5 seconds, when --play found no\n"
      "quintrel running for hotkey.txt or TEXT is no applied hotkey there (the line on the\n"
      "standard error says which); 2 for a wrong command line.\n";
  return text;
}

std::string shortUsage() { return std::string(kUsage) + "Run 'quintrel --help' for more.\n"; }

std::string versionLine(std::string_view version) {
  return "quintrel " + std::string(version) + "\n";
}

}  // namespace quintrel
