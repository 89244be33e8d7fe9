// What became of a request to play a hotkey by its text (`quintrel --play TEXT`): the running
// program's answers, the reasons a request reached no answer, the words and numbers by which the
// two programs exchange them, and the one line the command prints for each failure.
//
// The running program answers twice for a hotkey it plays: Accepted as soon as it has found the
// hotkey, so that a program that does not answer at all is told from one that plays a long group,
// and the outcome of the playback once the group is done. Every other answer comes alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quintrel {

enum class PlayAnswer {
  // From the running program.
  Played,           // the group clicked every row, as a press of the hotkey would have
  Accepted,         // the hotkey is found and its group about to play
  EmptyText,        // the text is empty
  SeparatorInText,  // the text holds "|" or a line break, which no hotkey of a list file can
  NothingApplied,   // the program's hotkey list has not been applied since it started
  HotkeysRemoved,   // the hotkeys were taken away after the last apply (the unload button)
  NotApplied,       // no hotkey of the applied list has that combination or that text
  Ignored,          // the player ignored it as it ignores a press now (see ClickPlayer)
  WrongClickKind,   // a row of the group has no click kind: the group stopped there
  Ended,            // the program's window closed before or while the group played
  // Found by the command itself.
  NotRunning,     // no quintrel runs for the list file
  NoAnswer,       // the running quintrel did not answer in time
  Lost,           // the running quintrel ended before it gave its last answer
  NotUnderstood,  // the running quintrel answered something else (a version without --play)
};

// How long the command waits for the running program's first answer: it may still be starting,
// or busy; beyond this it counts as hung. After Accepted it waits for as long as the group plays.
inline constexpr int kPlayAnswerTimeMs = 5000;

// The running program's answers as words (one per line on Linux's socket), and back; nothing for
// a word that is no answer.
std::string_view playAnswerWord(PlayAnswer answer);
std::optional<PlayAnswer> playAnswerFromWord(std::string_view word);
// The same as a window message's result (Windows), never 0, which a window answers for a message
// it does not handle; and back.
std::intptr_t playAnswerCode(PlayAnswer answer);
std::optional<PlayAnswer> playAnswerFromCode(std::intptr_t code);

// EmptyText or SeparatorInText for a text that no hotkey of a list file can be (checked before
// anyone is asked); nothing for any other text.
std::optional<PlayAnswer> refusedPlayText(std::string_view text);

// The command's exit status for its last answer: 0 once the group has played, 1 otherwise.
int playExitStatus(PlayAnswer answer);
// The one line (without its line break) the command prints on its standard error for a last
// answer other than Played. text is the hotkey text as given and listFile the list file's full
// path, both UTF-8, as is the line.
std::string playFailureLine(PlayAnswer answer, std::string_view text, std::string_view listFile);

}  // namespace quintrel
