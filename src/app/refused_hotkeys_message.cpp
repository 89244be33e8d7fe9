/*
 * Builds the text that tells a user which hotkeys an apply could not register, and why. Both
 * public functions feed listMessage, which writes the intro, one line per hotkey up to
 * kMostRefusedHotkeysNamed, and then a count of the rest. They differ only in how each hotkey's
 * text and reason are found. refusedHotkeysMessage takes each reason from the hotkey itself, while
 * unboundHotkeysMessage gives every hotkey the same desktop reason and appends a closing line.
 */
#include "app/refused_hotkeys_message.h"

#include <string_view>

#include "app/app_texts.h"
#include "app/desktop_refusal_text.h"
#include "text/numbers.h"

namespace quintrel {
namespace {

std::string reasonText(const RefusedHotkey& refused) {
  using Reason = RefusedHotkey::Reason;
  // Reason::Unknown, and any value the cases do not list, leaves the switch and gets the generic
  // text.
  switch (refused.reason) {
    case Reason::NamesNoKey:
      return std::string(texts::kRefusedNamesNoKey);
    case Reason::SameAsEarlier:
      // The earlier entry's text is placed between the two fixed pieces.
      return std::string(texts::kRefusedSameAsBefore) + refused.earlierText +
             std::string(texts::kRefusedSameAsAfter);
    case Reason::TakenElsewhere:
      return std::string(texts::kRefusedTakenElsewhere);
    case Reason::NoSuchKey:
      return std::string(texts::kRefusedNoSuchKey);
    case Reason::ChangedByDesktop:
      return std::string(texts::kRefusedChangedByDesktop);
    case Reason::Unknown:
      break;
  }
  return std::string(texts::kRefusedUnknown);
}

// The intro, a line "text：reason" for each of the first hotkeys, and a count of the rest.
template <typename Hotkey, typename TextOf, typename ReasonOf>
std::string listMessage(const std::vector<Hotkey>& hotkeys, TextOf textOf, ReasonOf reasonOf) {
  std::string text(texts::kRefusedHotkeysIntro);
  text += '\n';
  std::size_t named = 0;
  for (const Hotkey& hotkey : hotkeys) {
    // With 12 hotkeys and a limit of 10, the loop stops after 10 lines and the count below reports
    // 2.
    if (named == kMostRefusedHotkeysNamed) break;
    text += '\n';
    text += textOf(hotkey);
    text += texts::kFullWidthColon;
    text += reasonOf(hotkey);
    ++named;
  }
  if (named < hotkeys.size()) {
    text += "\n\n";
    text += texts::kRefusedMoreBefore;
    text += intToText(static_cast<int>(hotkeys.size() - named));
    text += texts::kRefusedMoreAfter;
  }
  return text;
}

}  // namespace

std::string refusedHotkeysMessage(const std::vector<RefusedHotkey>& refused) {
  // An empty list gives the empty string, not an intro with no lines under it.
  if (refused.empty()) return {};
  return listMessage(
      refused, [](const RefusedHotkey& hotkey) { return hotkey.text; }, reasonText);
}

std::string unboundHotkeysMessage(const std::vector<std::string>& hotkeyTexts,
                                  const DesktopRefusal& refusal) {
  if (hotkeyTexts.empty()) return {};
  // Computed once and captured by reference, so every line repeats this one text.
  const std::string reason = desktopRefusalReason(refusal);
  std::string text = listMessage(
      hotkeyTexts, [](const std::string& hotkey) { return hotkey; },
      [&reason](const std::string&) { return reason; });
  text += "\n\n";
  text += texts::kUnboundAskedAgain;
  return text;
}

}  // namespace quintrel
