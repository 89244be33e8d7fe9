/*
 * Drives Application through fakes of its window, controls, dialogs, timer, pointer and desktop,
 * and checks the list file on disk after start and close, hotkey groups and their playback by
 * press and by the --play text, the cell editors, the row menu, and the messages on refused
 * hotkeys and desktop shortcuts. ApplicationTest owns one set of fakes that created hands to
 * mainWindowCreated and then mainWindowShown; each test writes the list file before building
 * Application and reads it back after closeRequested. DesktopShortcutsTest adds a scripted
 * desktop, and OwnedWindowParts lets a test destroy the window's parts in the middle of a
 * playback.
 */
#include "app/application.h"

#include <gtest/gtest.h>

#include "app/app_texts.h"
#include "app/desktop_shortcuts_message.h"
#include "app/refused_hotkeys_message.h"
#include "editing/editor_callbacks.h"
#include "editing/row_commands.h"
#include "platform/fake/fake_combo_editor.h"
#include "platform/fake/fake_editor_control.h"
#include "platform/fake/fake_focus.h"
#include "platform/fake/fake_hotkey_box.h"
#include "platform/fake/fake_hotkey_window.h"
#include "platform/fake/fake_input_hooks.h"
#include "platform/fake/fake_list_view_cells.h"
#include "platform/fake/memory_text_box.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_period_timer.h"
#include "platform/fake/recording_pointer.h"
#include "platform/fake/scripted_context_menu.h"
#include "platform/fake/scripted_message_wait.h"
#include "platform/system_error_text.h"
#include "platform/system_text_codec.h"
#include "platform/window_messages.h"
#include "test_support.h"

namespace quintrel {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
 protected:
  // Each test's list file sits in its own temporary folder, so files set beside it, such as
  // hotkey.original.txt and hotkey.unsaved.txt, are checked by name in that folder.
  fs::path listFile() const { return folder_ / "hotkey.txt"; }
  void created(Application& app) {
    // hotkeyBox2_ goes in twice: among the boxes that take typed hotkeys and on its own, as the
    // box whose typed hotkey adds no row (see
    // HotkeyTypedIntoTheTopBoxAddsARowButTheCellBoxAddsNone).
    app.mainWindowCreated({table_,
                           window_,
                           pointer_,
                           wait_,
                           dialogs_,
                           recordBox_,
                           1,
                           cells_,
                           {&hotkeyBox1_, &hotkeyBox2_},
                           hotkeyBox2_,
                           numberEditor_,
                           hotkeyEditor_,
                           kindEditor_,
                           menu_,
                           timer_});
    app.mainWindowShown();
  }
  // A double-click on a cell, with the cursor over it.
  void doubleClick(CellAddress cell) {
    // deliver takes the message alone, so the cell is found from the cursor, which has to be set
    // first.
    pointer_.setCursorPosition(cells_.screenPointOf(cell));
    cells_.deliver(msg::kWmLButtonDblClk);
  }

  test::TempFolder folder_;
  MemoryListView table_ = test::hotkeyListView();
  FakeHotkeyWindow window_;
  RecordingPointer pointer_;
  ScriptedMessageWait wait_;
  RecordingDialogs dialogs_;
  MemoryTextBox recordBox_;
  FakeInputHooks hooks_;
  FakeFocus focus_;
  // Five column widths, one for each field of a list file row.
  FakeListViewCells cells_{table_, focus_, {50, 150, 50, 50, 80}, {100, 200}};
  FakeHotkeyBox hotkeyBox1_{
      "\xC8\xC8\xBC\xFC\xBF\xF2"
      "1"};  // 热键框1
  FakeHotkeyBox hotkeyBox2_{
      "\xC8\xC8\xBC\xFC\xBF\xF2"
      "2"};  // 热键框2
  FakeEditorControl numberEditor_{focus_};
  FakeEditorControl hotkeyEditor_{focus_};
  // Left click first, so item 1 of the kind editor is the right click.
  FakeComboEditor kindEditor_{{test::kLeftClick, test::kRightClick}};
  ScriptedContextMenu menu_;
  RecordingPeriodTimer timer_;
};

TEST_F(ApplicationTest, FirstStartWithoutFileShowsEmptyTableAndSavesEmptyFile) {
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  // No file yet gives an empty table, and closing still saves: the file appears with zero bytes.
  EXPECT_EQ(table_.GetCount(), 0);
  EXPECT_TRUE(app.closeRequested());
  EXPECT_TRUE(dialogs_.boxes.empty());
  EXPECT_TRUE(fs::exists(listFile()));
  EXPECT_EQ(test::readBytes(listFile()), "");
}

TEST_F(ApplicationTest, TableLoadedAtStartIsWrittenBackAtClose) {
  // The empty line in the middle loads as a row of its own, making three; once its hotkey is set
  // it is written back numbered 2, the other rows keep their 3 and 4, and the last line gains the
  // CRLF it lacked.
  test::writeBytes(listFile(), "3|F5|10|20|" + test::kRightClick + "|\r\n\r\n4|||||");
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  ASSERT_EQ(table_.GetCount(), 3);
  EXPECT_TRUE(dialogs_.boxes.empty());
  table_.SetCaption(1, kColumnHotkey, "Ctrl + A");
  EXPECT_TRUE(app.closeRequested());
  EXPECT_EQ(test::readBytes(listFile()),
            "3|F5|10|20|" + test::kRightClick + "|\r\n2|Ctrl + A||||\r\n4|||||\r\n");
}

TEST_F(ApplicationTest, FileTheTableCannotHoldWholeIsToldOnceAndKeptBesideTheList) {
  // Everything from the '\x1A' byte on is what the table cannot hold; the whole file is kept as
  // hotkey.original.txt and the list file is rewritten with the one row.
  const std::string file = "1|F1|1|2|" + test::kLeftClick + "|\r\n" + '\x1A' + "rest";
  test::writeBytes(listFile(), file);
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  const RecordingDialogs::Box& box = dialogs_.boxes[0];
  EXPECT_EQ(box.title, texts::kMessageTitle);
  // An empty accept text: the box tells and asks nothing.
  EXPECT_TRUE(box.acceptText.empty());
  EXPECT_NE(box.text.find("hotkey.original.txt"), std::string::npos);

  EXPECT_TRUE(app.closeRequested());
  // Closing adds no second box about the same file.
  EXPECT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.original.txt"), file);
  EXPECT_EQ(test::readBytes(listFile()), "1|F1|1|2|" + test::kLeftClick + "|\r\n");
}

TEST_F(ApplicationTest, FailedSaveAsksAndKeepsTheWindowUnlessTheUserClosesAnyway) {
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  test::appendRows(table_, {{"1", "F1", "1", "2", test::kLeftClick}});
  fs::create_directory(listFile());  // a folder takes the file's name while the program runs

  // dialogs_.answer scripts the user's choice; false picks Go back, so the close is refused and
  // the window stays.
  dialogs_.answer = false;
  EXPECT_FALSE(app.closeRequested());
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  const RecordingDialogs::Box& box = dialogs_.boxes[0];
  EXPECT_EQ(box.title, texts::kMessageTitle);
  EXPECT_NE(box.text.find(texts::kReasonNotAFile), std::string::npos);
  EXPECT_EQ(box.acceptText, texts::kCloseAnyway);
  EXPECT_EQ(box.rejectText, texts::kGoBack);

  dialogs_.answer = true;
  // Closing anyway leaves the folder in place and sets the table aside in hotkey.unsaved.txt
  // instead.
  EXPECT_TRUE(app.closeRequested());
  EXPECT_TRUE(fs::is_directory(listFile()));
  // The table is not lost: it went beside the list, and the last box says so.
  EXPECT_EQ(test::readBytes(folder_ / "hotkey.unsaved.txt"),
            "1|F1|1|2|" + test::kLeftClick + "|\r\n");
  // rfind from 0 checks that the last box begins with the set-aside text.
  EXPECT_EQ(dialogs_.boxes.back().text.rfind(texts::kTableSetAsideBefore, 0), 0u);
}

TEST_F(ApplicationTest, FileUnreadableAtStartIsNeverOverwritten) {
  // A folder at the file's path makes the list unreadable at start.
  fs::create_directory(listFile());
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  EXPECT_EQ(table_.GetCount(), 0);
  fs::remove(listFile());
  test::writeBytes(listFile(), "keep me");  // what the program could not read must survive

  // Even once a file readable at the path appears, the program does not save over it: with the
  // scripted answer the close is refused and the box gives the reason.
  EXPECT_FALSE(app.closeRequested());
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_NE(dialogs_.boxes[0].text.find(texts::kReasonUnreadableAtStart), std::string::npos);
  EXPECT_EQ(test::readBytes(listFile()), "keep me");
}

TEST_F(ApplicationTest, AppliedHotkeysPlayTheirRowsUntilRemoved) {
  test::writeBytes(listFile(), "1|Ctrl + F1|10|20|" + test::kLeftClick + "|\r\n" +
                                   "2|Alt + F2|30|40|" + test::kLeftClick + "|\r\n" +
                                   "3|Ctrl + F1|50|60|" + test::kRightClick + "|\r\n");
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  EXPECT_EQ(window_.send(kWmHotkey, 1, 0), 0);  // nothing registered before the first apply
  EXPECT_TRUE(pointer_.clicks().empty());

  app.applyHotkeyList();
  // Groups hold row indices: rows 0 and 2 share Ctrl + F1, row 1 has Alt + F2 alone.
  EXPECT_EQ(app.hotkeyGroups(), (HotkeyGroups{"0,2", "1"}));
  // Hotkey message 1 plays the first group, rows 0 and 2 in order, with each row's own button.
  window_.send(kWmHotkey, 1, 0);
  const auto clicks = pointer_.clicks();
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].at, (ScreenPoint{10, 20}));
  EXPECT_EQ(clicks[0].button, MouseButton::Left);
  EXPECT_EQ(clicks[1].at, (ScreenPoint{50, 60}));
  EXPECT_EQ(clicks[1].button, MouseButton::Right);

  app.removeAllHotkeys();
  EXPECT_TRUE(window_.registrations.empty());
  // Once removed, the same message plays nothing and the click count stays at 2.
  window_.send(kWmHotkey, 1, 0);
  EXPECT_EQ(pointer_.clicks().size(), 2u);
}

// `quintrel --play TEXT` finds its hotkey among those of the last apply by combination, or by
// exact text where the text names no key, and plays as a press of it: the first group of that
// combination, the rows in order. Hotkeys the system refused play too: on a desktop without
// shortcuts of its own, the command is how the user gets a key for them.
TEST_F(ApplicationTest, PlayedTextPlaysTheGroupOfItsHotkeyUntilTheHotkeysAreRemoved) {
  test::writeBytes(listFile(), "1|Ctrl + F1|10|20|" + test::kLeftClick + "|\r\n" +
                                   "2|Alt + F2|30|40|" + test::kLeftClick + "|\r\n" +
                                   "3|Ctrl + F1|50|60|" + test::kRightClick + "|\r\n" +
                                   "4|Foo|70|80|" + test::kLeftClick + "|\r\n" +
                                   "5|Shift + Ctrl + A|1|1|" + test::kLeftClick + "|\r\n" +
                                   "6|Ctrl + Shift + A|2|2|" + test::kLeftClick + "|\r\n");
  // Alt + F2 is held by another program, so its registration is refused at the apply.
  window_.takeByAnotherProgram({kModAlt, 0x71});
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  int acceptedCount = 0;
  const auto accepted = [&] { ++acceptedCount; };
  // Where the clicks of one play landed.
  const auto play = [&](std::string_view text, PlayAnswer expected) {
    const std::size_t before = pointer_.clicks().size();
    EXPECT_EQ(app.playHotkeyText(text, accepted), expected) << text;
    std::vector<ScreenPoint> landed;
    for (std::size_t index = before; index < pointer_.clicks().size(); ++index) {
      landed.push_back(pointer_.clicks()[index].at);
    }
    return landed;
  };
  // Before any apply there is nothing to find: NothingApplied and no clicks.
  EXPECT_TRUE(play("Ctrl + F1", PlayAnswer::NothingApplied).empty());

  app.applyHotkeyList();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);  // Alt + F2 is another program's
  using Points = std::vector<ScreenPoint>;
  // The combination is matched whatever its case and spacing: "ctrl+f1" finds Ctrl + F1 and plays
  // rows 1 and 3.
  EXPECT_EQ(play("ctrl+f1", PlayAnswer::Played), (Points{{10, 20}, {50, 60}}));
  EXPECT_EQ(pointer_.clicks().back().button, MouseButton::Right);
  // Alt + F2 plays although the system refused to register it.
  EXPECT_EQ(play("Alt + F2", PlayAnswer::Played), (Points{{30, 40}}));
  EXPECT_EQ(play("Foo", PlayAnswer::Played), (Points{{70, 80}}));
  // Modifier order does not matter for the match, and only the first group of the combination
  // plays: row 5 at (1, 1), not row 6.
  EXPECT_EQ(play("ctrl + shift + a", PlayAnswer::Played), (Points{{1, 1}}));
  // accepted ran once for each Played answer and for no other.
  EXPECT_EQ(acceptedCount, 4);
  // Five clicks, one pause after each: two for Ctrl + F1 and one for each of the other three
  // plays.
  EXPECT_EQ(wait_.waits, (std::vector<int>(5, ClickPlayer::kPauseMilliseconds)));

  // Foo names no key, so only its exact text finds it; "foo" does not.
  EXPECT_TRUE(play("foo", PlayAnswer::NotApplied).empty());  // names no key: the exact text only
  EXPECT_TRUE(play("Ctrl + F9", PlayAnswer::NotApplied).empty());
  EXPECT_TRUE(play("", PlayAnswer::EmptyText).empty());
  // Text holding "|" is refused before any lookup.
  EXPECT_TRUE(play("Ctrl + F1|", PlayAnswer::SeparatorInText).empty());
  EXPECT_EQ(acceptedCount, 4);

  app.removeAllHotkeys();
  // After removeAllHotkeys the answer says so, until the next apply; after mainWindowDestroyed it
  // is Ended.
  EXPECT_TRUE(play("Ctrl + F1", PlayAnswer::HotkeysRemoved).empty());
  app.applyHotkeyList();
  EXPECT_EQ(play("Ctrl + F1", PlayAnswer::Played).size(), 2u);
  app.mainWindowDestroyed();
  EXPECT_TRUE(play("Ctrl + F1", PlayAnswer::Ended).empty());
}

// The same clean clicks and the same rule for repeats as a press: the group waits until the
// hotkey's Ctrl is let go, and a play or press of it meanwhile is that playback already.
TEST_F(ApplicationTest, PlayedTextWaitsForItsModifiersAndARepeatMeanwhilePlaysNothing) {
  test::writeBytes(listFile(), "1|Ctrl + F1|10|20|" + test::kLeftClick + "|\r\n");
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  app.applyHotkeyList();
  // Ctrl reported held, so the play waits for its release before clicking.
  pointer_.heldDown = kModControl;
  PlayAnswer repeated = PlayAnswer::Played;
  bool repeatPressSent = false;
  // During the first wait a second play and a real press of the same hotkey arrive; at the third
  // wait Ctrl is let go.
  wait_.duringWait = [&](std::size_t waitNumber) {
    if (waitNumber == 1) {
      repeated = app.playHotkeyText("Ctrl + F1", [] {});
      repeatPressSent = window_.press({kModControl, 0x70});
    }
    if (waitNumber == 3) pointer_.heldDown = 0;
  };
  EXPECT_EQ(app.playHotkeyText("Ctrl + F1", [] {}), PlayAnswer::Played);
  // The repeated play is answered Ignored, and the press, though sent, adds no click: one click in
  // all.
  EXPECT_EQ(repeated, PlayAnswer::Ignored);
  EXPECT_TRUE(repeatPressSent);
  ASSERT_EQ(pointer_.clicks().size(), 1u);
  // The click was made with no modifier down.
  EXPECT_EQ(pointer_.clicks()[0].modifiers, 0u);
  // The first wait is a modifier-release step, not the pause after a click.
  EXPECT_EQ(wait_.waits.front(), ModifierRelease::kStepMilliseconds);
}

TEST_F(ApplicationTest, StartUpMakesEntryBoxesAndHidesTheCellEditors) {
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  EXPECT_EQ(hotkeyBox1_.text(), texts::kPressHotkey);
  EXPECT_EQ(hotkeyBox2_.text(), texts::kPressHotkey);
  EXPECT_TRUE(hotkeyBox1_.readOnly && hotkeyBox2_.readOnly);
  // The three cell editors start hidden, and each is placed in the list's cells.
  EXPECT_FALSE(numberEditor_.visible || hotkeyEditor_.visible || kindEditor_.visible);
  EXPECT_EQ(numberEditor_.parent, &cells_);
  // The cells send their messages to the application's cell editor until the window goes.
  EXPECT_EQ(cells_.messageHandler(), &app.cellEditor());
  // Gone with the window: no message reaches the editor of a window that no longer exists.
  app.mainWindowDestroyed();
  EXPECT_EQ(cells_.messageHandler(), nullptr);
}

TEST_F(ApplicationTest, HotkeyTypedIntoTheTopBoxAddsARowButTheCellBoxAddsNone) {
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  for (HotkeyBoxControl* box : {static_cast<HotkeyBoxControl*>(&hotkeyBox1_),
                                static_cast<HotkeyBoxControl*>(&hotkeyBox2_)}) {
    app.hotkeyBoxMessage(*box, msg::kWmKeyDown, 17);   // Ctrl
    app.hotkeyBoxMessage(*box, msg::kWmKeyDown, 'B');  // completes "Ctrl + B"
    app.hotkeyBoxMessage(*box, msg::kWmKeyUp, 'B');
    app.hotkeyBoxMessage(*box, msg::kWmKeyUp, 17);
    EXPECT_EQ(box->text(), "Ctrl + B");
  }
  // Both boxes show Ctrl + B, yet the table gets one row, numbered 1, with empty X and Y and the
  // left click as kind.
  EXPECT_EQ(test::rowsOf(table_), (test::Rows{{"1", "Ctrl + B", "", "", test::kLeftClick}}));
}

TEST_F(ApplicationTest, EditedCellsAreStoredAndAnEditedHotkeyIsAppliedByTheTimer) {
  test::writeBytes(listFile(), "1|F1|10|20|" + test::kLeftClick + "|\r\n");
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);

  doubleClick({0, kColumnX});
  ASSERT_TRUE(numberEditor_.visible);
  EXPECT_EQ(numberEditor_.text(), "10");
  numberEditor_.type("15");
  // Enter hides the editor and the X cell now holds 15.
  app.editorKeyPressed(kEnterKey);  // Enter gives the list the focus, which stores the edit
  EXPECT_FALSE(numberEditor_.visible);
  EXPECT_EQ(table_.GetCaption(0, kColumnX), "15");

  doubleClick({0, kColumnKind});
  EXPECT_EQ(kindEditor_.text(), test::kLeftClick);
  kindEditor_.selectItem(1);
  // The fake combo box takes no focus, so the focus is cleared first and then handed to the cells,
  // which stores the chosen kind.
  focus_.give(nullptr);  // the combo box has the focus (its fake takes none)
  cells_.takeFocus();
  EXPECT_EQ(table_.GetCaption(0, kColumnKind), test::kRightClick);

  doubleClick({0, kColumnHotkey});
  hotkeyEditor_.type("F2");
  cells_.deliver(msg::kWmVScroll);  // scrolling stores the edit before the list moves
  EXPECT_EQ(table_.GetCaption(0, kColumnHotkey), "F2");
  // An edited hotkey starts the timer instead of registering at once; nothing registers until it
  // fires.
  EXPECT_EQ(timer_.period(), kApplyAfterHotkeyEditMs);
  EXPECT_TRUE(window_.registrations.empty());
  app.timerElapsed();
  EXPECT_EQ(window_.registrations.size(), 1u);
  // The elapsed timer stops itself after its one apply.
  EXPECT_EQ(timer_.period(), 0);  // one apply per edit

  // An edit still open when the window closes is stored and saved, not lost.
  doubleClick({0, kColumnY});
  numberEditor_.type("99");
  EXPECT_TRUE(app.closeRequested());
  // The saved row carries every stored edit and the Y edit that was still open.
  EXPECT_EQ(test::readBytes(listFile()), "1|F2|15|99|" + test::kRightClick + "|\r\n");
}

TEST_F(ApplicationTest, RowMenuDeletesTheSelectedRowsAndReappliesTheHotkeys) {
  test::writeBytes(listFile(), "1|F1|1|1||\r\n2|F2|2|2||\r\n3|F3|3|3||\r\n");
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);
  app.applyHotkeyList();
  // Rows 0 and 2 are selected and menu item 0 is chosen.
  table_.select(0, true);
  table_.select(2, true);
  menu_.choice = 0;
  pointer_.setCursorPosition({300, 250});
  app.listRightClicked();
  ASSERT_EQ(menu_.shown.size(), 1u);
  // The menu opens 3 pixels right of and below the cursor: (300, 250) gives (303, 253).
  EXPECT_EQ(menu_.shown[0].topLeft, (ScreenPoint{303, 253}));
  EXPECT_EQ(test::rowsOf(table_), (test::Rows{{"2", "F2", "2", "2", ""}}));
  // Both selected rows are gone and the apply that follows registers only F2.
  ASSERT_EQ(window_.registrations.size(), 1u);
}

TEST_F(ApplicationTest, HotkeysThatDoNotRegisterAreNamedInOneBoxAfterTheApply) {
  test::writeBytes(listFile(), "1|Alt + F2|1|1||\r\n2|F3|2|2|" + test::kLeftClick +
                                   "|\r\n3|Alt + F2|3|3||\r\n4|||||\r\n");
  window_.takeByAnotherProgram({kModAlt, 0x71});
  Application app(listFile(), hooks_, test::systemTextCodec());
  created(app);

  app.applyHotkeyList();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].title, texts::kMessageTitle);
  EXPECT_EQ(dialogs_.boxes[0].text, std::string(texts::kRefusedHotkeysIntro) + "\n\nAlt + F2" +
                                        std::string(texts::kFullWidthColon) +
                                        std::string(texts::kRefusedTakenElsewhere));
  // F3 still registers and plays its single row.
  EXPECT_TRUE(window_.press({0, 0x72}));  // the other hotkeys still play
  EXPECT_EQ(pointer_.clicks().size(), 1u);

  // The timer's apply asks as well, once: the timer is already stopped while its box is open.
  int periodWhileOpen = -1;
  // whileOpen records the timer's period while the box is shown.
  dialogs_.whileOpen = [&] { periodWhileOpen = timer_.period(); };
  timer_.setPeriod(kApplyAfterHotkeyEditMs);
  app.timerElapsed();
  EXPECT_EQ(periodWhileOpen, 0);
  EXPECT_EQ(timer_.period(), 0);
  // The timer's apply shows its own box of refusals, the second in all.
  EXPECT_EQ(dialogs_.boxes.size(), 2u);

  // Once every hotkey registers, nothing is shown.
  table_.SetCaption(0, kColumnHotkey, "Alt + F4");
  table_.SetCaption(2, kColumnHotkey, "Alt + F4");
  app.applyHotkeyList();
  EXPECT_EQ(dialogs_.boxes.size(), 2u);
}

// Twelve refusals: Ctrl + F1 to Ctrl + F10 are named and the remaining two are only counted.
TEST(RefusedHotkeysMessage, NamesAtMostTenAndCountsTheRest) {
  std::vector<RefusedHotkey> refused;
  for (int i = 1; i <= 12; ++i) {
    refused.push_back({"Ctrl + F" + std::to_string(i), RefusedHotkey::Reason::Unknown, ""});
  }
  const std::string text = refusedHotkeysMessage(refused);
  EXPECT_NE(text.find("Ctrl + F10"), std::string::npos);
  EXPECT_EQ(text.find("Ctrl + F11"), std::string::npos);
  EXPECT_NE(text.find(std::string(texts::kRefusedMoreBefore) + "2" +
                      std::string(texts::kRefusedMoreAfter)),
            std::string::npos);
  // No refusals give an empty text.
  EXPECT_EQ(refusedHotkeysMessage({}), "");
}

// A desktop that gives programs no system-wide hotkeys, as the session tells it.
class FakeDesktopShortcuts final : public DesktopShortcuts {
 public:
  explicit FakeDesktopShortcuts(const FakeHotkeyWindow& window) : window_(window) {}

  Need need() const override { return told; }
  Settings settings() const override { return where; }
  std::string programPath() const override { return "/usr/bin/quintrel"; }
  // Records how many hotkeys were registered at the moment of adding, so tests can check the
  // order; a desktop that takes no shortcuts turns its need into UserBinds.
  bool addShortcuts() override {
    registrationsWhenAdded.push_back(window_.registrations.size());
    if (!takesShortcuts) told = Need::UserBinds;
    return takesShortcuts;
  }

  // What need() reports; tests change it between applies.
  Need told = Need::UserBinds;
  Settings where = Settings::Other;
  bool takesShortcuts = true;
  std::vector<std::size_t> registrationsWhenAdded;  // per addShortcuts

 private:
  const FakeHotkeyWindow& window_;
};

class DesktopShortcutsTest : public ApplicationTest {
 protected:
  // Rows of Alt + F2 (which another program holds), F3, Alt + F2 again, no hotkey and a text that
  // names no key.
  void writeList() {
    test::writeBytes(listFile(),
                     "1|Alt + F2|1|1||\r\n2|F3|2|2||\r\n3|Alt + F2|3|3||\r\n"
                     "4||4|4||\r\n5|Nonsense|5|5||\r\n");
    // Another program holds Alt + F2, as in the tests above.
    window_.takeByAnotherProgram({kModAlt, 0x71});
  }
  std::string refusedText() const {
    // Nonsense is refused as naming no key; the row without a hotkey is not named at all.
    return refusedHotkeysMessage({{"Alt + F2", RefusedHotkey::Reason::TakenElsewhere, {}},
                                  {"Nonsense", RefusedHotkey::Reason::NamesNoKey, {}}});
  }
  // The commands of the list's two keys, and where settings binds them.
  std::string userBindsText(DesktopShortcuts::Settings settings) const {
    const std::string folder = folder_.path().string();
    // The folder passed is the test folder, so the commands name the list file's folder.
    return userBindsMessage({"Alt + F2", "F3"},
                            {playCommand("/usr/bin/quintrel", folder, "Alt + F2"),
                             playCommand("/usr/bin/quintrel", folder, "F3")},
                            settings);
  }

  FakeDesktopShortcuts shortcuts_{window_};
};

TEST_F(DesktopShortcutsTest, WithoutSystemWideHotkeysTheFirstApplyTellsTheCommandsInItsOneBox) {
  using Settings = DesktopShortcuts::Settings;
  for (const Settings settings :
       {Settings::Gnome, Settings::Sway, Settings::Hyprland, Settings::Other}) {
    SCOPED_TRACE(static_cast<int>(settings));
    writeList();
    shortcuts_.where = settings;
    // The fake dialogs and desktop are shared across iterations, so each one starts with no boxes.
    dialogs_.boxes.clear();
    Application app(listFile(), hooks_, test::systemTextCodec(), &shortcuts_);
    created(app);

    app.applyHotkeyList();
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    // Alt + F2 is named though the system refused it: its command plays it all the same.
    EXPECT_EQ(dialogs_.boxes[0].text, refusedText() + "\n\n" + userBindsText(settings));

    // Once per run: later applies name their refusals only.
    app.applyHotkeyList();
    ASSERT_EQ(dialogs_.boxes.size(), 2u);
    // The second apply shows the refusals alone.
    EXPECT_EQ(dialogs_.boxes[1].text, refusedText());
    EXPECT_TRUE(app.closeRequested());
  }
}

TEST_F(DesktopShortcutsTest, WhereTheDesktopTakesShortcutsTheFirstApplyAsksOnceBeforeItRegisters) {
  struct Case {
    const char* name;
    bool yes;
    bool takesShortcuts;
    bool toldCommands;
  };
  // A yes adds the shortcuts; a no, or a yes on a desktop that takes none, ends in the box of
  // commands instead.
  for (const Case& c : {Case{"yes", true, true, false}, Case{"no", false, true, true},
                        Case{"yes, but the desktop takes none", true, false, true}}) {
    SCOPED_TRACE(c.name);
    test::writeBytes(listFile(), "1|Alt + F2|1|1||\r\n2|F3|2|2||\r\n");
    shortcuts_.told = DesktopShortcuts::Need::CanAdd;
    shortcuts_.takesShortcuts = c.takesShortcuts;
    shortcuts_.registrationsWhenAdded.clear();
    shortcuts_.where = DesktopShortcuts::Settings::Gnome;
    dialogs_.boxes.clear();
    dialogs_.answer = c.yes;
    Application app(listFile(), hooks_, test::systemTextCodec(), &shortcuts_);
    created(app);

    app.applyHotkeyList();
    ASSERT_GE(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].text, texts::kAddGnomeShortcutsQuestion);
    EXPECT_EQ(dialogs_.boxes[0].acceptText, texts::kAddShortcuts);
    // The hotkeys are registered where the answer says: nothing was registered before it.
    EXPECT_EQ(shortcuts_.registrationsWhenAdded,
              c.yes ? std::vector<std::size_t>{0} : std::vector<std::size_t>{});
    if (c.toldCommands) {
      ASSERT_EQ(dialogs_.boxes.size(), 2u);
      EXPECT_EQ(dialogs_.boxes[1].text, userBindsText(DesktopShortcuts::Settings::Gnome));
    } else {
      EXPECT_EQ(dialogs_.boxes.size(), 1u);
    }
    // Both hotkeys register in every case, whatever the answer.
    EXPECT_EQ(window_.registrations.size(), 2u);

    const std::size_t boxes = dialogs_.boxes.size();
    app.applyHotkeyList();
    app.removeAllHotkeys();
    app.applyHotkeyList();
    // The later applies and the removal ask and tell nothing more, and nothing more is added.
    EXPECT_EQ(dialogs_.boxes.size(), boxes);
    EXPECT_EQ(shortcuts_.registrationsWhenAdded.size(), c.yes ? 1u : 0u);
    EXPECT_TRUE(app.closeRequested());
  }
}

TEST_F(DesktopShortcutsTest, AnApplyBeforeTheDesktopToldIsToldOfOnceItHas) {
  test::writeBytes(listFile(), "1|Alt + F2|1|1||\r\n2|F3|2|2||\r\n");
  {
    Application app(listFile(), hooks_, test::systemTextCodec(), &shortcuts_);
    created(app);

    // Nothing said while it is not known.
    shortcuts_.told = DesktopShortcuts::Need::Unknown;
    app.applyHotkeyList();
    // With the need unknown the apply registers, asks nothing and tells nothing.
    EXPECT_TRUE(dialogs_.boxes.empty());

    // A yes then moves the hotkeys in force; the question comes once.
    shortcuts_.told = DesktopShortcuts::Need::CanAdd;
    dialogs_.answer = true;
    app.desktopShortcutsKnown();
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].text, texts::kAddGnomeShortcutsQuestion);
    // Added after both hotkeys of the earlier apply were registered.
    EXPECT_EQ(shortcuts_.registrationsWhenAdded, std::vector<std::size_t>{2});
    app.desktopShortcutsKnown();
    app.applyHotkeyList();
    // Learning the need again and applying again ask nothing more.
    EXPECT_EQ(dialogs_.boxes.size(), 1u);
  }

  // Where the hotkeys were taken away meanwhile, the next apply tells.
  Application later(listFile(), hooks_, test::systemTextCodec(), &shortcuts_);
  dialogs_.boxes.clear();
  created(later);
  shortcuts_.told = DesktopShortcuts::Need::Unknown;
  later.applyHotkeyList();
  later.removeAllHotkeys();
  shortcuts_.told = DesktopShortcuts::Need::UserBinds;
  later.desktopShortcutsKnown();
  // Learned only after the hotkeys were removed, the need is told at no one's apply: no box until
  // the next one.
  EXPECT_TRUE(dialogs_.boxes.empty());
  later.applyHotkeyList();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  // That apply tells the commands, with settings that bind them elsewhere.
  EXPECT_EQ(dialogs_.boxes[0].text, userBindsText(DesktopShortcuts::Settings::Other));
}

TEST_F(DesktopShortcutsTest, ADesktopWithSystemWideHotkeysAsksAndTellsNothing) {
  writeList();
  shortcuts_.told = DesktopShortcuts::Need::None;
  Application app(listFile(), hooks_, test::systemTextCodec(), &shortcuts_);
  created(app);
  app.applyHotkeyList();
  // A desktop that needs nothing gets only the box of refusals.
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].text, refusedText());
}

TEST(UserBindsMessage, NamesAtMostTenCommandsAndTellsHowTheRestGo) {
  std::vector<std::string> hotkeys;
  std::vector<std::string> commands;
  for (int i = 1; i <= 12; ++i) {
    hotkeys.push_back("Ctrl + F" + std::to_string(i));
    commands.push_back("command " + std::to_string(i));
  }
  // Each named hotkey is followed by a full-width colon, a line break and its command; past ten, a
  // line says how the rest are bound.
  const std::string text = userBindsMessage(hotkeys, commands, DesktopShortcuts::Settings::Sway);
  EXPECT_NE(text.find("Ctrl + F10" + std::string(texts::kFullWidthColon) + "\ncommand 10\n"),
            std::string::npos);
  EXPECT_EQ(text.find("Ctrl + F11"), std::string::npos);
  EXPECT_NE(text.find(texts::kUserBindsMore), std::string::npos);
  // No hotkeys give an empty text.
  EXPECT_EQ(userBindsMessage({}, {}, DesktopShortcuts::Settings::Sway), "");
}

// The main window's parts as a front end owns them: they go with the window, which may close
// inside a playback's wait.
struct OwnedWindowParts {
  MainWindowParts parts(MessageWait& wait) {
    return {table,      window,       pointer,
            wait,       dialogs,      recordBox,
            1,          cells,        {&hotkeyBox1, &hotkeyBox2},
            hotkeyBox2, numberEditor, hotkeyEditor,
            kindEditor, menu,         timer};
  }

  MemoryListView table = test::hotkeyListView();
  FakeHotkeyWindow window;
  RecordingPointer pointer;
  RecordingDialogs dialogs;
  MemoryTextBox recordBox;
  FakeFocus focus;
  FakeListViewCells cells{table, focus, {50, 150, 50, 50, 80}, {100, 200}};
  FakeHotkeyBox hotkeyBox1{"1"};
  FakeHotkeyBox hotkeyBox2{"2"};
  FakeEditorControl numberEditor{focus};
  FakeEditorControl hotkeyEditor{focus};
  FakeComboEditor kindEditor{{test::kLeftClick, test::kRightClick}};
  ScriptedContextMenu menu;
  RecordingPeriodTimer timer;
};

TEST_F(ApplicationTest, WindowClosedInsideAPlaybackEndsItWithoutTouchingTheReleasedParts) {
  constexpr KeyCombo kF1{0, 0x70};
  constexpr KeyCombo kF2{0, 0x71};
  const std::string list = "1|F1|10|20|" + test::kLeftClick + "|\r\n" + "2|F2|30|40|" +
                           test::kLeftClick + "|\r\n" + "3|F1|50|60|" + test::kLeftClick + "|\r\n" +
                           "4|F2|70|80|" + test::kLeftClick + "|\r\n";
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "inside a nested playback" : "inside a playback");
    test::writeBytes(listFile(), list);
    // Held by pointer, so a wait inside the playback can destroy the parts.
    auto owned = std::make_unique<OwnedWindowParts>();
    // The wait goes on as if it knew nothing of the closing: the player itself must stop.
    ScriptedMessageWait wait;
    Application app(listFile(), hooks_, test::systemTextCodec());
    app.mainWindowCreated(owned->parts(wait));
    app.applyHotkeyList();

    std::vector<ScreenPoint> clickedBeforeClose;
    std::size_t hotkeysLeft = 0;
    bool laterPressSent = true;
    wait.duringWait = [&](std::size_t waitNumber) {
      // Waits after the parts are gone find nothing to do.
      if (owned == nullptr) return;
      // In the nested case the first wait presses F2, and the wait of F2's playback closes the
      // window.
      if (nested && waitNumber == 1) {
        owned->window.press(kF2);
        return;
      }
      for (const auto& click : owned->pointer.clicks()) clickedBeforeClose.push_back(click.at);
      EXPECT_TRUE(app.closeRequested());
      app.mainWindowDestroyed();
      // Destroying the window removes every registration, so a later F1 press reaches nothing.
      hotkeysLeft = owned->window.registrations.size();
      laterPressSent = owned->window.press(kF1);
      owned.reset();  // the window and its controls are gone
    };
    FakeHotkeyWindow& window = owned->window;
    // This F1 press starts the playback whose wait closes the window.
    ASSERT_TRUE(window.press(kF1));

    const std::vector<ScreenPoint> expected =
        nested ? std::vector<ScreenPoint>{{10, 20}, {30, 40}} : std::vector<ScreenPoint>{{10, 20}};
    EXPECT_EQ(clickedBeforeClose, expected);
    // One wait per click: no playback went on once the window had closed.
    EXPECT_EQ(wait.waits.size(), expected.size());  // no playback went on after the closing
    EXPECT_EQ(hotkeysLeft, 0u);
    EXPECT_FALSE(laterPressSent);
    // The close inside playback saved the unchanged list byte for byte.
    EXPECT_EQ(test::readBytes(listFile()), list);  // saved as it was
  }
}

TEST(SaveFailureMessage, NamesTheReasonAndTheSystemError) {
  // A failed write caused by a full disk.
  const std::string text = saveFailureMessage(SaveStatus::WriteFailed,
                                              std::make_error_code(std::errc::no_space_on_device));
  // The text begins with the save-failed words, then the reason and the system's own error text.
  EXPECT_EQ(text.rfind(texts::kSaveFailedBefore, 0), 0u);
  EXPECT_NE(text.find(texts::kReasonWriteFailed), std::string::npos);
  EXPECT_NE(text.find(systemErrorText(std::make_error_code(std::errc::no_space_on_device))),
            std::string::npos);
}

}  // namespace
}  // namespace quintrel
