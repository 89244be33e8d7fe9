#include "app/desktop_refusal_text.h"

#include "app/app_texts.h"

namespace quintrel {
namespace {

std::string desktopFailed(const DesktopRefusal& refusal) {
  std::string text(texts::kDesktopFailed);
  if (!refusal.errorName.empty()) {
    text += texts::kOpenParenthesis;
    text += refusal.errorName;
    text += texts::kCloseParenthesis;
  }
  return text;
}

}  // namespace

std::string desktopRefusalReason(const DesktopRefusal& refusal) {
  using Why = DesktopRefusal::Why;
  switch (refusal.why) {
    case Why::NoKey:
      return std::string(texts::kUnboundNoKey);
    case Why::Cancelled:
      return std::string(texts::kUnboundDialogClosed);
    case Why::Silent:
      return std::string(texts::kUnboundSilent);
    case Why::Failed:
    case Why::Unsupported:  // the pointer's; a desktop without the shortcuts portal keeps X11's
      break;
  }
  return desktopFailed(refusal);
}

std::string pointerRefusedMessage(const DesktopRefusal& refusal, bool clicksLost) {
  using Why = DesktopRefusal::Why;
  std::string text;
  switch (refusal.why) {
    case Why::NoKey:  // a hotkey's answer; the pointer's refusals are the others
    case Why::Cancelled:
      text = texts::kPointerNotAllowed;
      break;
    case Why::Silent:
      text = texts::kPointerSilent;
      break;
    case Why::Failed:
      text = desktopFailed(refusal) + std::string(texts::kPointerFailedAfter);
      break;
    case Why::Unsupported:
      // Nothing is asked again: no later click can be made either.
      return std::string(texts::kPointerUnsupported);
  }
  if (clicksLost) text += texts::kPointerClicksLost;
  text += texts::kPointerAskedAgain;
  return text;
}

}  // namespace quintrel
