// The hotkeys and pointer of a Wayland session before the portal has said who serves them: the
// window does not wait, registrations are kept and clicks wait, and both go to whoever serves.
#include "ui/qt/session/deferred_ports.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/fake/recording_pointer.h"

namespace quintrel::qt {
namespace {

// System hotkeys that refuse the combinations a test names as taken.
class ScriptedHotkeys final : public SystemHotkeys {
 public:
  bool registerHotkey(int id, unsigned modifiers, int virtualKey) override {
    for (const KeyCombo& combo : taken) {
      if (combo == KeyCombo{modifiers, virtualKey}) {
        refusal_ = HotkeyRefusal::TakenElsewhere;
        return false;
      }
    }
    registered[id] = {modifiers, virtualKey};
    return true;
  }
  HotkeyRefusal lastRefusal() const override { return refusal_; }
  bool unregisterHotkey(int id) override { return registered.erase(id) > 0; }

  std::vector<KeyCombo> taken;
  std::map<int, KeyCombo> registered;

 private:
  HotkeyRefusal refusal_ = HotkeyRefusal::Unknown;
};

constexpr KeyCombo kCtrlF1{kModControl, 0x70};
constexpr KeyCombo kAltF2{kModAlt, 0x71};
constexpr KeyCombo kShiftF3{kModShift, 0x72};

TEST(DeferredHotkeysTest, KeepsRegistrationsUntilOneServesAndTellsWhatItRefuses) {
  std::vector<std::vector<KeyCombo>> toldLater;
  DeferredHotkeys hotkeys(
      [&](const std::vector<KeyCombo>& combos) { toldLater.push_back(combos); });

  // Answered at once: what every desktop refuses alike.
  EXPECT_FALSE(hotkeys.registerHotkey(1, kModControl, 0));
  EXPECT_EQ(hotkeys.lastRefusal(), HotkeyRefusal::NoSuchKey);
  EXPECT_TRUE(hotkeys.registerHotkey(2, kCtrlF1.modifiers, kCtrlF1.key));
  EXPECT_FALSE(hotkeys.registerHotkey(3, kCtrlF1.modifiers, kCtrlF1.key));
  EXPECT_EQ(hotkeys.lastRefusal(), HotkeyRefusal::TakenElsewhere);
  EXPECT_TRUE(hotkeys.registerHotkey(4, kAltF2.modifiers, kAltF2.key));
  EXPECT_TRUE(hotkeys.registerHotkey(5, kShiftF3.modifiers, kShiftF3.key));
  EXPECT_TRUE(hotkeys.unregisterHotkey(5));
  EXPECT_FALSE(hotkeys.unregisterHotkey(5));

  ScriptedHotkeys serving;
  serving.taken = {kAltF2};
  hotkeys.serveBy(serving);
  EXPECT_EQ(serving.registered, (std::map<int, KeyCombo>{{2, kCtrlF1}}));
  EXPECT_EQ(toldLater, (std::vector<std::vector<KeyCombo>>{{kAltF2}}));

  // From now on every call is the serving one's.
  EXPECT_TRUE(hotkeys.registerHotkey(6, kShiftF3.modifiers, kShiftF3.key));
  EXPECT_FALSE(hotkeys.registerHotkey(7, kAltF2.modifiers, kAltF2.key));
  EXPECT_EQ(hotkeys.lastRefusal(), HotkeyRefusal::TakenElsewhere);
  EXPECT_TRUE(hotkeys.unregisterHotkey(2));
  EXPECT_EQ(serving.registered, (std::map<int, KeyCombo>{{6, kShiftF3}}));
  EXPECT_EQ(toldLater.size(), 1u);
}

// The user lets the desktop's custom shortcuts serve instead: the hotkeys in force move there, and
// what the new one refuses is told as before.
TEST(DeferredHotkeysTest, HotkeysInForceMoveToTheNextThatServes) {
  std::vector<std::vector<KeyCombo>> toldLater;
  DeferredHotkeys hotkeys(
      [&](const std::vector<KeyCombo>& combos) { toldLater.push_back(combos); });
  ScriptedHotkeys first;
  hotkeys.serveBy(first);
  EXPECT_TRUE(hotkeys.registerHotkey(1, kCtrlF1.modifiers, kCtrlF1.key));
  EXPECT_TRUE(hotkeys.registerHotkey(2, kAltF2.modifiers, kAltF2.key));
  EXPECT_TRUE(hotkeys.registerHotkey(3, kShiftF3.modifiers, kShiftF3.key));
  EXPECT_TRUE(hotkeys.unregisterHotkey(3));

  ScriptedHotkeys second;
  second.taken = {kAltF2};
  hotkeys.serveBy(second);
  EXPECT_TRUE(first.registered.empty());
  EXPECT_EQ(second.registered, (std::map<int, KeyCombo>{{1, kCtrlF1}}));
  EXPECT_EQ(toldLater, (std::vector<std::vector<KeyCombo>>{{kAltF2}}));

  // Later calls reach the new one only.
  EXPECT_TRUE(hotkeys.unregisterHotkey(1));
  EXPECT_TRUE(second.registered.empty());
  EXPECT_FALSE(hotkeys.unregisterHotkey(2));
}

TEST(DeferredPointerTest, ClicksWaitAndAreMadeWhereTheyWereMeantOnceOneServes) {
  DeferredPointer pointer;
  pointer.setCursorPosition({5, 6});
  EXPECT_EQ(pointer.cursorPosition(), (ScreenPoint{5, 6}));
  EXPECT_EQ(pointer.heldModifiers(), 0u);
  // A group's click as playback makes it: there, click, back.
  pointer.groupStarts();
  pointer.setCursorPosition({100, -20});
  pointer.click(MouseButton::Left);
  pointer.setCursorPosition({300, 40});
  pointer.click(MouseButton::Right);
  pointer.setCursorPosition({5, 6});
  pointer.groupEnded();

  RecordingPointer serving;
  pointer.serveBy(serving);
  EXPECT_TRUE(serving.startedAt.empty()) << "the waiting group's cursor is not to be put back";
  using Event = RecordingPointer::Event;
  EXPECT_EQ(serving.events, (std::vector<Event>{{Event::Move, {100, -20}},
                                                {Event::Click, {100, -20}, MouseButton::Left},
                                                {Event::Move, {300, 40}},
                                                {Event::Click, {300, 40}, MouseButton::Right},
                                                {Event::Move, {5, 6}}}));

  serving.events.clear();
  pointer.groupStarts();
  pointer.setCursorPosition({1, 2});
  pointer.click(MouseButton::Left);
  pointer.groupEnded();
  EXPECT_EQ(serving.events,
            (std::vector<Event>{{Event::Move, {1, 2}}, {Event::Click, {1, 2}, MouseButton::Left}}));
  EXPECT_EQ(serving.startedAt, (std::vector<std::size_t>{0}));
  EXPECT_EQ(serving.endedAt, (std::vector<std::size_t>{2}));
}

TEST(DeferredPointerTest, WithNoClickWaitingTheCursorStaysWhereItIs) {
  DeferredPointer pointer;
  pointer.setCursorPosition({70, 80});
  RecordingPointer serving;
  serving.position = {1, 1};
  pointer.serveBy(serving);
  EXPECT_TRUE(serving.events.empty());
  EXPECT_EQ(pointer.cursorPosition(), (ScreenPoint{1, 1}));
}

}  // namespace
}  // namespace quintrel::qt
