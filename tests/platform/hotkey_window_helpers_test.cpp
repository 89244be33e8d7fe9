// What the hotkey windows keep for themselves: the procedure slot, which must always lead a
// message somewhere, and the properties, by which the registry finds its state again; and the
// WM_HOTKEY they send, whose lParam the click player reads the held modifiers from.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/fake/fake_hotkey_window.h"
#include "platform/procedure_slot.h"
#include "platform/property_map.h"
#include "platform/window_messages.h"

namespace quintrel {
namespace {

TEST(ProcedureSlot, HoldsTheOwnProcedureUntilReplacedAndTakesItBackWhenEmptied) {
  RecordingProcedure own;
  RecordingProcedure first;
  RecordingProcedure second;
  ProcedureSlot slot(own);
  EXPECT_EQ(slot.current(), &own);
  EXPECT_EQ(slot.replace(&first), &own);
  EXPECT_EQ(slot.replace(&second), &first);
  EXPECT_EQ(slot.current(), &second);
  EXPECT_EQ(slot.replace(nullptr), &second);
  EXPECT_EQ(slot.current(), &own);
}

TEST(ProcedureSlot, AnswerZeroProcedureAnswersEveryMessageWithZero) {
  FakeHotkeyWindow window;
  AnswerZeroProcedure answerZero;
  window.setProcedure(&answerZero);
  EXPECT_EQ(window.send(kWmHotkey, 1, 2), 0);
  EXPECT_EQ(window.send(0x0100, 0, -1), 0);
  EXPECT_TRUE(window.defaultProcedure.messages.empty());
}

TEST(PropertyMap, KeepsOnePointerPerExactNameUntilRemoved) {
  PropertyMap properties;
  int a = 0;
  int b = 0;
  EXPECT_EQ(properties.find("HOTKEYLIST"), nullptr);
  properties.set("HOTKEYLIST", &a);
  properties.set("HOTKEYLIST", &b);  // replaces
  properties.set("other", &a);
  EXPECT_EQ(properties.find("HOTKEYLIST"), &b);
  EXPECT_EQ(properties.find("hotkeylist"), nullptr);  // names are case-sensitive
  EXPECT_EQ(properties.find("HOTKEY"), nullptr);

  properties.remove("HOTKEYLIST");
  properties.remove("missing");  // nothing to remove: no harm
  EXPECT_EQ(properties.find("HOTKEYLIST"), nullptr);
  EXPECT_EQ(properties.find("other"), &a);
}

TEST(HotkeyLParam, PutsTheModifiersInTheLowWordAndTheKeyInTheHighWord) {
  struct Case {
    unsigned modifiers;
    int key;
    std::intptr_t lParam;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{kModShift, 0x70, 0x00700004},
                        Case{kModControl | kModAlt, 'A', 0x00410003},
                        Case{kModAlt | kModControl | kModShift | kModWin, 0xFE, 0x00FE000F}}) {
    EXPECT_EQ(msg::hotkeyLParam(c.modifiers, c.key), c.lParam) << c.modifiers << " " << c.key;
  }
}

}  // namespace
}  // namespace quintrel
