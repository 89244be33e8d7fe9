/*
 * Maps PlayAnswer to words and numeric codes and back through the single table kWords, so the
 * table's order fixes the codes. refusedPlayText checks a text before any program is asked.
 * playExitStatus and playFailureLine turn the last answer into the command's exit status and
 * printed line. Answers the command finds itself are not in the table, so they have no word and no
 * code.
 */
#include "app/play_answer.h"

#include <array>
#include <utility>

namespace quintrel {
namespace {

// The answers the running program gives, by word and by number (the base plus the position here);
// the command's own findings never travel.
constexpr std::array<std::pair<PlayAnswer, std::string_view>, 10> kWords = {{
    {PlayAnswer::Played, "played"},
    {PlayAnswer::Accepted, "accepted"},
    {PlayAnswer::EmptyText, "empty"},
    {PlayAnswer::SeparatorInText, "separator"},
    {PlayAnswer::NothingApplied, "nothing-applied"},
    {PlayAnswer::HotkeysRemoved, "removed"},
    {PlayAnswer::NotApplied, "not-applied"},
    {PlayAnswer::Ignored, "ignored"},
    {PlayAnswer::WrongClickKind, "wrong-click-kind"},
    {PlayAnswer::Ended, "ended"},
}};
// Codes run from kCodeBase for Played to kCodeBase + 9 for Ended; reordering the table changes the
// numbers the two programs exchange.
constexpr std::intptr_t kCodeBase = 0x5160;

// Quotes inside text are not escaped; the line is only shown to the user.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string_view playAnswerWord(PlayAnswer answer) {
  for (const auto& [known, word] : kWords) {
    if (known == answer) return word;
  }
  // Reached for the four answers the command finds itself, which are never sent.
  return {};
}

std::optional<PlayAnswer> playAnswerFromWord(std::string_view word) {
  for (const auto& [answer, known] : kWords) {
    if (known == word) return answer;
  }
  return std::nullopt;
}

std::intptr_t playAnswerCode(PlayAnswer answer) {
  for (std::size_t index = 0; index < kWords.size(); ++index) {
    if (kWords[index].first == answer) return kCodeBase + static_cast<std::intptr_t>(index);
  }
  // Reached for those same four; playAnswerFromCode refuses 0 because it lies below the base.
  return 0;
}

std::optional<PlayAnswer> playAnswerFromCode(std::intptr_t code) {
  // The range check keeps the index within the table before it is read.
  if (code < kCodeBase || code >= kCodeBase + static_cast<std::intptr_t>(kWords.size())) {
    return std::nullopt;
  }
  return kWords[static_cast<std::size_t>(code - kCodeBase)].first;
}

std::optional<PlayAnswer> refusedPlayText(std::string_view text) {
  // The empty text is tested first, so an empty text reports EmptyText rather than
  // SeparatorInText.
  if (text.empty()) return PlayAnswer::EmptyText;
  // None of the three is ever the second byte of a code page 936 character, nor part of a UTF-8
  // sequence: a byte search finds them in either encoding.
  if (text.find_first_of("|\r\n") != std::string_view::npos) return PlayAnswer::SeparatorInText;
  return std::nullopt;
}

// Accepted ends with 1 when no outcome follows it, so only a completed group counts as success.
int playExitStatus(PlayAnswer answer) { return answer == PlayAnswer::Played ? 0 : 1; }

std::string playFailureLine(PlayAnswer answer, std::string_view text, std::string_view listFile) {
  const std::string running = "the quintrel running for " + std::string(listFile);
  std::string line = "quintrel: ";
  switch (answer) {
    case PlayAnswer::Played:
    case PlayAnswer::Accepted:
      // Neither is a failure, so no line is printed.
      return {};
    case PlayAnswer::EmptyText:
      return line + "the hotkey text is empty; give one such as \"Ctrl + F1\"";
    case PlayAnswer::SeparatorInText:
      return line + quoted(text) + " is no hotkey: a hotkey text holds no \"|\" and no line break";
    case PlayAnswer::NothingApplied:
      return line + running + " has no hotkeys: press 应用热键列表 there first";
    case PlayAnswer::HotkeysRemoved:
      return line + running +
             " has no hotkeys: they were unloaded with 卸载所有热键 (press 应用热键列表 there)";
    case PlayAnswer::NotApplied:
      return line + quoted(text) + " is no hotkey of the list applied in " + running;
    case PlayAnswer::Ignored:
      return line + quoted(text) + " was not played: " + running +
             " ignored it, as it ignores a press while that hotkey waits for its keys to be "
             "released or while too many groups play";
    case PlayAnswer::WrongClickKind:
      return line + quoted(text) +
             " stopped at a row whose click kind is neither 左键单击 nor 右键单击";
    case PlayAnswer::Ended:
      return line + running + " closed before " + quoted(text) + " was played";
    case PlayAnswer::NotRunning:
      return line + "no quintrel runs for " + std::string(listFile) +
             " (start quintrel in that folder first)";
    case PlayAnswer::NoAnswer:
      // Integer division turns 5000 ms into "5 seconds".
      return line + running + " did not answer within " + std::to_string(kPlayAnswerTimeMs / 1000) +
             " seconds";
    case PlayAnswer::Lost:
      return line + running + " ended before " + quoted(text) + " was played";
    case PlayAnswer::NotUnderstood:
      return line + running + " does not know --play (an older version?)";
  }
  // Reached only for a value outside the enumerators, as every named one returns above.
  return line + "unknown answer";
}

}  // namespace quintrel
