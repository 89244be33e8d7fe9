// Hotkeys the desktop of a Wayland session left without a key after an apply are named as the
// table writes them, with the desktop's reason, in the apply's own message; a pointer it does not
// give is told in a box of the same title.
#include "ui/qt/desktop_answers.h"

#include <gtest/gtest.h>

#include "app/app_texts.h"
#include "app/desktop_refusal_text.h"
#include "platform/fake/recording_dialogs.h"

namespace quintrel::qt {
namespace {

TEST(DesktopAnswersTest, UnboundHotkeysAreNamedAsTheTableWritesThemWithTheReason) {
  RecordingDialogs dialogs;
  const DesktopRefusal refusal{DesktopRefusal::Why::Failed, "org.freedesktop.DBus.Error.NoReply"};
  tellHotkeysUnbound(dialogs,
                     {{{kModControl, 0x70}, {kModControl | kModShift | kModWin, 'A'}}, refusal});
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  const std::string reason = std::string(texts::kFullWidthColon) + desktopRefusalReason(refusal);
  EXPECT_NE(dialogs.boxes[0].text.find("\nCtrl + F1" + reason), std::string::npos)
      << dialogs.boxes[0].text;
  EXPECT_NE(dialogs.boxes[0].text.find("\nCtrl + Shift + Win + A" + reason), std::string::npos)
      << dialogs.boxes[0].text;
  EXPECT_EQ(dialogs.boxes[0].title, texts::kMessageTitle);
}

TEST(DesktopAnswersTest, ARefusedPointerIsToldWithItsReason) {
  RecordingDialogs dialogs;
  const DesktopRefusal refusal{DesktopRefusal::Why::Cancelled, {}};
  tellPointerRefused(dialogs, refusal, true);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, pointerRefusedMessage(refusal, true));
  EXPECT_EQ(dialogs.boxes[0].title, texts::kMessageTitle);
}

}  // namespace
}  // namespace quintrel::qt
