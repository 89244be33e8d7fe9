// Each answer of a Wayland desktop is told in its own words: the user who closed a dialog, the
// desktop that failed (named by its D-Bus error where there is one), the desktop that did not
// answer, and a hotkey left without a key.
#include <gtest/gtest.h>

#include <string>

#include "app/app_texts.h"
#include "app/desktop_refusal_text.h"
#include "app/refused_hotkeys_message.h"

namespace quintrel {
namespace {

using Why = DesktopRefusal::Why;

std::string str(std::string_view text) { return std::string(text); }

TEST(DesktopRefusalTextTest, EachAnswerHasItsOwnReasonForAHotkey) {
  const std::string failed = str(texts::kDesktopFailed);
  struct Case {
    DesktopRefusal refusal;
    std::string reason;
  };
  const Case cases[] = {
      {{Why::NoKey, {}}, str(texts::kUnboundNoKey)},
      {{Why::Cancelled, {}}, str(texts::kUnboundDialogClosed)},
      {{Why::Silent, {}}, str(texts::kUnboundSilent)},
      {{Why::Failed, {}}, failed},
      {{Why::Failed, "org.freedesktop.DBus.Error.ServiceUnknown"},
       failed + str(texts::kOpenParenthesis) + "org.freedesktop.DBus.Error.ServiceUnknown" +
           str(texts::kCloseParenthesis)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktopRefusalReason(c.refusal), c.reason) << static_cast<int>(c.refusal.why);
  }
}

TEST(DesktopRefusalTextTest, UnboundHotkeysAreNamedWithTheReasonAndAskedForAgain) {
  const std::string text = unboundHotkeysMessage({"Ctrl + F6", "Ctrl + F7"}, {Why::Cancelled, {}});
  const std::string reason = str(texts::kFullWidthColon) + str(texts::kUnboundDialogClosed);
  EXPECT_EQ(text, str(texts::kRefusedHotkeysIntro) + "\n\nCtrl + F6" + reason + "\nCtrl + F7" +
                      reason + "\n\n" + str(texts::kUnboundAskedAgain));
  EXPECT_EQ(unboundHotkeysMessage({}, {Why::NoKey, {}}), "");
}

TEST(DesktopRefusalTextTest, APointerRefusalSaysWhyAndWhetherClicksWereLost) {
  const std::string lost = str(texts::kPointerClicksLost);
  const std::string again = str(texts::kPointerAskedAgain);
  const std::string failed = str(texts::kDesktopFailed);
  struct Case {
    DesktopRefusal refusal;
    bool clicksLost;
    std::string text;
  };
  const Case cases[] = {
      {{Why::Cancelled, {}}, true, str(texts::kPointerNotAllowed) + lost + again},
      {{Why::Cancelled, {}}, false, str(texts::kPointerNotAllowed) + again},
      {{Why::Failed, {}}, true, failed + str(texts::kPointerFailedAfter) + lost + again},
      {{Why::Failed, "org.freedesktop.DBus.Error.NoReply"},
       false,
       failed + str(texts::kOpenParenthesis) + "org.freedesktop.DBus.Error.NoReply" +
           str(texts::kCloseParenthesis) + str(texts::kPointerFailedAfter) + again},
      {{Why::Silent, {}}, true, str(texts::kPointerSilent) + lost + again},
      // No click can be made on such a desktop: nothing is asked again.
      {{Why::Unsupported, {}}, true, str(texts::kPointerUnsupported)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pointerRefusedMessage(c.refusal, c.clicksLost), c.text)
        << static_cast<int>(c.refusal.why) << " " << c.clicksLost;
  }
}

}  // namespace
}  // namespace quintrel
