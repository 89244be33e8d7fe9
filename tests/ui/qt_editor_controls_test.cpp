// The in-place editors over Qt widgets, on the offscreen platform.
#include "ui/qt/qt_editor_controls.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

#include "ui/qt/fonts.h"

namespace quintrel::qt {
namespace {

TEST(QtEditorControlsTest, TheComboBoxKeepsTheHeightItsFontNeedsOverALowRow) {
  QComboBox box;
  box.setEditable(true);
  box.setFont(uiFont(12));
  box.addItems({QStringLiteral("左键单击"), QStringLiteral("右键单击")});
  const int needed = box.sizeHint().height();
  ASSERT_GT(needed, 15);
  QtComboEditor editor(box);

  editor.place({300, 45, 360, 60});  // a row 15 pixels high
  EXPECT_EQ(box.geometry(), QRect(300, 45, 60, needed));

  editor.place({300, 45, 360, 45 + needed + 10});  // a taller row: the box fills it
  EXPECT_EQ(box.geometry(), QRect(300, 45, 60, needed + 10));
}

}  // namespace
}  // namespace quintrel::qt
