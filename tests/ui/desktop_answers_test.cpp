// Hotkeys the desktop of a Wayland session declined after an apply are named as the table writes
// them, in the apply's own message.
#include "ui/qt/desktop_answers.h"

#include <gtest/gtest.h>

#include "app/app_texts.h"
#include "platform/fake/recording_dialogs.h"

namespace quintrel::qt {
namespace {

TEST(DesktopAnswersTest, DeclinedHotkeysAreNamedAsTheTableWritesThem) {
  RecordingDialogs dialogs;
  tellHotkeysDeclined(dialogs, {{kModControl, 0x70}, {kModControl | kModShift | kModWin, 'A'}});
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  const std::string reason =
      std::string(texts::kFullWidthColon) + std::string(texts::kRefusedChangedByDesktop);
  EXPECT_NE(dialogs.boxes[0].text.find("\nCtrl + F1" + reason), std::string::npos)
      << dialogs.boxes[0].text;
  EXPECT_NE(dialogs.boxes[0].text.find("\nCtrl + Shift + Win + A" + reason), std::string::npos)
      << dialogs.boxes[0].text;
  EXPECT_EQ(dialogs.boxes[0].title, texts::kMessageTitle);
}

}  // namespace
}  // namespace quintrel::qt
