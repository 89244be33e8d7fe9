#include "app/refused_hotkeys_message.h"

#include <string_view>

#include "app/app_texts.h"
#include "text/numbers.h"

namespace quintrel {
namespace {

std::string reasonText(const RefusedHotkey& refused) {
  using Reason = RefusedHotkey::Reason;
  switch (refused.reason) {
    case Reason::NamesNoKey:
      return std::string(texts::kRefusedNamesNoKey);
    case Reason::SameAsEarlier:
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

}  // namespace

std::string refusedHotkeysMessage(const std::vector<RefusedHotkey>& refused) {
  if (refused.empty()) return {};
  std::string text(texts::kRefusedHotkeysIntro);
  text += '\n';
  std::size_t named = 0;
  for (const RefusedHotkey& hotkey : refused) {
    if (named == kMostRefusedHotkeysNamed) break;
    text += '\n';
    text += hotkey.text;
    text += texts::kFullWidthColon;
    text += reasonText(hotkey);
    ++named;
  }
  if (named < refused.size()) {
    text += "\n\n";
    text += texts::kRefusedMoreBefore;
    text += intToText(static_cast<int>(refused.size() - named));
    text += texts::kRefusedMoreAfter;
  }
  return text;
}

}  // namespace quintrel
