/*
 * Tests the main window that MainWindowFixture builds: where each control sits, its text, font and
 * style, the list view's columns, keyboard focus through preTranslate, hotkey entry, in-place cell
 * editing, moves between monitors of different DPI, bulk recording into the record box, the timer,
 * closing and the picture window. Every pixel value is written at 96 DPI and scaled with px or a
 * local MulDiv helper, which is why SetUp insists the window's DPI equals expectedDpi. The tests
 * drive the window with SendMessageW, so each handler has run by the time the call returns and its
 * effect can be checked on the next line.
 */
#include "ui/win32/main_window.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/fake/fake_input_hooks.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_pointer.h"
#include "recording/click_recorder.h"
#include "recording/hook_codes.h"
#include "test_support.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/dpi.h"
#include "ui/win32/picture_window.h"
#include "ui/win32/wide_text.h"
#include "win32_ui_test_support.h"

namespace quintrel::win32 {
namespace {

using test::fontOf;
using test::pumpMessages;
using test::px;
using test::rectInParent;

class MainWindowTest : public test::MainWindowFixture {
 protected:
  // Returns early when the fixture skipped for lack of a display; otherwise the window is brought
  // to the front and pending messages are handled, so the focus checks below start from a known
  // state.
  void SetUp() override {
    MainWindowFixture::SetUp();
    if (IsSkipped()) return;
    SetForegroundWindow(window_->handle());
    pumpMessages();
    // The layout below is given at 96 DPI and scaled to the display's.
    ASSERT_EQ(window_->dpi(), test::expectedDpi()) << "the display's DPI is not the one expected";
  }

  // EXPECT rather than ASSERT: a missing control is reported by name and null is returned, and
  // callers that cannot go on without it assert on the result themselves.
  HWND control(const wchar_t* name) const {
    HWND found = window_->control(name);
    EXPECT_NE(found, nullptr) << narrow(name);
    return found;
  }
  // lParam 1 is a repeat count of one; the message is handled before this returns.
  static void key(HWND target, UINT message, int virtualKey) {
    SendMessageW(target, message, static_cast<WPARAM>(virtualKey), 1);
  }
};

// One row of the layout table; the hidden rows are the list view's in-place editors.
struct ControlCase {
  const wchar_t* name;
  RECT rect;  // in the client area of the control's parent, at 96 DPI
  const wchar_t* text;
  bool visible;
  int fontHeight;  // 0: the system's default GUI font
};

TEST_F(MainWindowTest, HasEveryControlAtItsPlaceWithItsTextAndFont) {
  // The three in-place editors live in the list view from the window's creation on.
  const ControlCase cases[] = {
      {L"热键框1", {0, 0, 233, 32}, L"请按下热键", true, -12},
      {L"按钮1", {233, 0, 313, 32}, L"应用热键列表", true, -12},
      {L"按钮2", {313, 0, 393, 32}, L"卸载所有热键", true, -12},
      {L"按钮3", {396, 0, 476, 32}, L"鼠标记录开", true, -12},
      {L"按钮4", {476, 0, 556, 32}, L"鼠标记录关", true, -12},
      {L"按钮5", {556, 0, 636, 32}, L"添加到列表", true, -12},
      {L"超级列表框1", {0, 32, 392, 344}, L"", true, -12},
      {L"编辑框2", {392, 32, 640, 344}, L"", true, -12},
      {L"编辑框1", {8, 80, 88, 100}, L"", false, 0},
      {L"热键框2", {8, 112, 88, 132}, L"请按下热键", false, -12},
      {L"组合框1", {8, 144, 108, 164}, L"左键单击", false, -12},
      {L"标签1",
       {0, 344, 646, 361},
       L"本软件免费，如果您在别处花钱购买了此软件，请立即退款！",
       true,
       -14},
      {L"超级链接框1", {0, 361, 646, 391}, L"请作者喝杯咖啡", true, -14},
      {L"标签3",
       {0, 389, 646, 413},
       L"提示:热键可重复!双击表项修改!右键表项删除!列表自动读取保存!",
       true,
       -15},
  };
  HWND list = control(L"超级列表框1");
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    HWND target = control(c.name);
    ASSERT_NE(target, nullptr);
    // Visibility doubles as the parent check: the three hidden controls are the editors and must
    // be children of the list view, all others children of the main window.
    const bool editor = !c.visible;
    EXPECT_EQ(GetParent(target), editor ? list : window_->handle());
    const RECT rect = rectInParent(target);
    const RECT expected = px(c.rect);
    EXPECT_EQ(rect.left, expected.left);
    EXPECT_EQ(rect.top, expected.top);
    EXPECT_EQ(rect.right, expected.right);
    EXPECT_EQ(rect.bottom, expected.bottom);
    EXPECT_EQ(IsWindowVisible(target) != FALSE, c.visible);
    EXPECT_EQ(windowText(target), c.text);
    const test::FontOf font = fontOf(target);
    // Height 0 means the control must hold the stock GUI font itself; otherwise it must carry the
    // named face at the scaled height, e.g. px(-12) at 144 DPI gives MulDiv(-12, 144, 96) = -18.
    if (c.fontHeight == 0) {
      EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(target, WM_GETFONT, 0, 0)),
                GetStockObject(DEFAULT_GUI_FONT));
    } else {
      EXPECT_EQ(font.face, L"微软雅黑");
      EXPECT_EQ(font.height, px(c.fontHeight));
      EXPECT_EQ(font.charSet, GB2312_CHARSET);
    }
  }
  HWND combo = control(L"组合框1");
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  // CBS_DROPDOWNLIST shares bits with CBS_DROPDOWN and CBS_SIMPLE, so masking with it and
  // comparing to CBS_DROPDOWN tells an editable drop-down from the other two kinds.
  EXPECT_EQ(GetWindowLongPtrW(combo, GWL_STYLE) & CBS_DROPDOWNLIST, CBS_DROPDOWN);
  EXPECT_NE(GetWindowLongPtrW(control(L"热键框1"), GWL_STYLE) & ES_CENTER, 0);
  const LONG_PTR recordStyle = GetWindowLongPtrW(control(L"编辑框2"), GWL_STYLE);
  EXPECT_EQ(recordStyle & (ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL),
            ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL);
  // The record box stays writable, unlike the entry box checked next.
  EXPECT_EQ(recordStyle & ES_READONLY, 0);
  // The entry boxes are read-only: only the program writes them.
  EXPECT_NE(GetWindowLongPtrW(control(L"热键框1"), GWL_STYLE) & ES_READONLY, 0);
  // A period of 0 means no timer is running when the window opens.
  EXPECT_EQ(window_->timer().period(), 0);
}

TEST_F(MainWindowTest, IsAFixedWindowWithoutMaximizeOrMenuBar) {
  HWND window = window_->handle();
  EXPECT_EQ(windowText(window), L"Quintrel V2.0 作者:Morvane");
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, px(640));
  EXPECT_EQ(client.bottom, px(429));
  // Minimize is allowed, but with neither maximize box nor thick frame the client size checked
  // above cannot change.
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  EXPECT_EQ(GetMenu(window), nullptr);

  // "右键菜单" exists only as the pop-up's holder.
  const HMENU menu = window_->rowMenu().menu();
  // The menu bar is not attached (GetMenu is null); its single item only holds the row pop-up with
  // its one enabled entry.
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  wchar_t text[64] = {};
  GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"右键菜单");
  const HMENU popup = window_->rowMenu().popup();
  EXPECT_EQ(GetSubMenu(menu, 0), popup);
  ASSERT_EQ(GetMenuItemCount(popup), 1);
  GetMenuStringW(popup, 0, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"删除选中项");
  EXPECT_EQ(GetMenuState(popup, 0, MF_BYPOSITION) & (MF_DISABLED | MF_GRAYED), 0u);

  // The background drags the window; the controls keep their clicks.
  POINT background{px(320), px(425)};
  ClientToScreen(window, &background);
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(background.x, background.y)),
            HTCAPTION);
}

TEST_F(MainWindowTest, ListViewHasTheFiveColumnsAndNeverSortsOrEdits) {
  HWND list = control(L"超级列表框1");
  const struct {
    const wchar_t* title;
    int width;
    int format;
  } columns[] = {{L"#", 50, LVCFMT_LEFT},
                 {L"热键", 150, LVCFMT_CENTER},
                 {L"x", 50, LVCFMT_CENTER},
                 {L"y", 50, LVCFMT_CENTER},
                 {L"类型", 80, LVCFMT_CENTER}};
  // The header reports how many columns exist; each is then read back for title, width and
  // alignment.
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 5);
  for (int index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    wchar_t title[32] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = title;
    column.cchTextMax = 32;
    ASSERT_NE(SendMessageW(list, LVM_GETCOLUMNW, index, reinterpret_cast<LPARAM>(&column)), 0);
    EXPECT_STREQ(title, columns[index].title);
    EXPECT_EQ(column.cx, px(columns[index].width));
    // fmt can carry flags beyond alignment, so only the justification bits are compared.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, columns[index].format);
  }
  const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  // None of these styles may be set: multiple rows can be selected, the control's own label
  // editing never starts, the header cannot be hidden or clicked to sort, and rows keep their
  // inserted order.
  EXPECT_EQ(style & (LVS_SINGLESEL | LVS_EDITLABELS | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER |
                     LVS_SORTASCENDING | LVS_SORTDESCENDING),
            0);
  EXPECT_NE(GetWindowLongPtrW(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  const LRESULT extended = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  EXPECT_NE(extended & LVS_EX_FULLROWSELECT, 0);
  EXPECT_EQ(extended & (LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES), 0);
}

TEST_F(MainWindowTest, TabMovesTheFocusAndEnterStaysInTheRecordBox) {
  HWND hotkeyBox = control(L"热键框1");
  HWND applyButton = control(L"按钮1");
  HWND recordBox = control(L"编辑框2");
  // Hands a WM_KEYDOWN to preTranslate as the message loop would; true means the window used the
  // key itself, false that it goes on to the control.
  auto press = [&](HWND target, int virtualKey) {
    MSG message{target, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1, 0, {}};
    return window_->preTranslate(message);
  };

  SetFocus(hotkeyBox);
  EXPECT_TRUE(press(hotkeyBox, VK_TAB));
  EXPECT_EQ(GetFocus(), applyButton);
  // Only this thread's key state is changed, so Shift reads as down to whatever preTranslate
  // queries; it is released after each press so later presses do not see it.
  test::setKeyHeld(VK_SHIFT, true);
  EXPECT_TRUE(press(applyButton, VK_TAB));
  test::setKeyHeld(VK_SHIFT, false);
  EXPECT_EQ(GetFocus(), hotkeyBox);
  // Shift + Tab from the first control goes round to the last that takes the focus.
  test::setKeyHeld(VK_SHIFT, true);
  EXPECT_TRUE(press(hotkeyBox, VK_TAB));
  test::setKeyHeld(VK_SHIFT, false);
  EXPECT_EQ(GetFocus(), recordBox);

  // Ctrl + Tab reaches the control (an entry box makes it a hotkey); Enter and Esc are the
  // controls' own.
  SetFocus(hotkeyBox);
  test::setKeyHeld(VK_CONTROL, true);
  // With Ctrl down, Tab is not taken for focus movement and reaches the entry box.
  EXPECT_FALSE(press(hotkeyBox, VK_TAB));
  test::setKeyHeld(VK_CONTROL, false);
  EXPECT_FALSE(press(recordBox, VK_RETURN));
  EXPECT_FALSE(press(recordBox, VK_ESCAPE));
  EXPECT_FALSE(press(hotkeyBox, VK_ESCAPE));
}

TEST_F(MainWindowTest, HotkeyTypedIntoTheFirstEntryBoxAddsARow) {
  HWND box = control(L"热键框1");
  SetFocus(box);
  // A modifier alone shows a partial hotkey ending in " + "; the first non-modifier completes it,
  // and the key releases that follow leave the text unchanged.
  key(box, WM_KEYDOWN, VK_CONTROL);
  EXPECT_EQ(windowText(box), L"Ctrl + ");
  key(box, WM_KEYDOWN, 'A');
  EXPECT_EQ(windowText(box), L"Ctrl + A");
  EXPECT_EQ(GetFocus(), nullptr);  // the completed box gave up the focus
  key(box, WM_KEYUP, 'A');
  key(box, WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(windowText(box), L"Ctrl + A");

  const ListView& table = window_->table();
  // Completing the hotkey added exactly one row: number 1, the typed combination and the default
  // click type.
  ASSERT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.GetCaption(0, 0), "1");
  EXPECT_EQ(table.GetCaption(0, 1), "Ctrl + A");
  EXPECT_EQ(table.GetCaption(0, 4), narrow(L"左键单击"));
  // The control shows the row as the table holds it.
  wchar_t shown[32] = {};
  LVITEMW item{};
  item.iSubItem = 4;
  item.pszText = shown;
  item.cchTextMax = 32;
  // Reads column 4 straight from the control to confirm the narrow caption and the displayed wide
  // text agree.
  SendMessageW(control(L"超级列表框1"), LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(shown, L"左键单击");
}

TEST_F(MainWindowTest, DoubleClickedCellIsEditedInPlaceAndEnterStoresIt) {
  Win32ListView& table = window_->table();
  // One row with hotkey F5, x = 100 and the default type, giving each editor a cell with text to
  // show.
  const int row = table.Insert(ListView::kAtEnd, "1");
  table.SetCaption(row, 1, "F5");
  table.SetCaption(row, 2, "100");
  table.SetCaption(row, 4, narrow(L"左键单击"));
  Win32ListViewCells& cells = window_->cells();
  HWND list = cells.handle();
  const struct {
    int column;
    const wchar_t* editor;
    const wchar_t* shown;   // the cell's text, in the editor
    const wchar_t* typed;   // characters typed over it
    const wchar_t* stored;  // what the cell holds after Enter
    bool listFocused;       // after Enter; the entry box takes Enter as its hotkey, then lets go
    bool exactHeight;       // a combo box's field may need more height than a row has
  } cases[] = {
      {2, L"编辑框1", L"100", L"4|2\r\n", L"42", true, true},
      {4, L"组合框1", L"左键单击", L"右|键\r单击", L"右键单击", true, false},
      // The entry box takes no typing; Enter stores what it shows.
      {1, L"热键框2", L"F5", L"", L"F5", false, true},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.editor));
    // The double-click goes out with lParam 0, so the cell must be found from where the cursor
    // really is; hence the cursor is moved to the cell's centre first.
    const ClientRect cell = cells.cellRect({row, c.column});
    ASSERT_GT(cell.width(), 0);
    POINT inside{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(list, &inside);
    ASSERT_TRUE(test::moveCursorTo(inside));

    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    HWND editor = control(c.editor);
    ASSERT_TRUE(IsWindowVisible(editor));
    const RECT placed = rectInParent(editor);
    EXPECT_EQ(placed.left, cell.left);
    EXPECT_EQ(placed.top, cell.top);
    EXPECT_EQ(placed.right, cell.right);
    // The combo box may be taller than the row, so only its bottom edge is allowed to reach past
    // the cell.
    if (c.exactHeight) {
      EXPECT_EQ(placed.bottom, cell.bottom);
    } else {
      EXPECT_GE(placed.bottom, cell.bottom);
    }
    // A combo box's focus can sit on its child edit field, so either the editor or its child is
    // accepted.
    HWND focus = GetFocus();
    EXPECT_TRUE(focus == editor || GetParent(focus) == editor);
    EXPECT_EQ(windowText(editor), c.shown);

    // Typed over the selected text; separators never reach the cell.
    for (const wchar_t* typed = c.typed; *typed != L'\0'; ++typed) {
      SendMessageW(focus, WM_CHAR, *typed, 1);
    }
    key(focus, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(table.GetCaption(row, c.column), narrow(c.stored));
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(GetFocus(), c.listFocused ? list : nullptr);
  }
}

// Wine gives every monitor one DPI: the move to a monitor of another DPI is told to the window as
// Windows tells it, with the new DPI and the rectangle the system suggests.
TEST_F(MainWindowTest, FollowsTheDpiOfTheMonitorItMovesToWithAnOpenEditorOverItsCell) {
  // Every control, in a fixed order, so rectangles and font heights can be compared one by one
  // before and after the round trip.
  const wchar_t* const names[] = {
      L"热键框1", L"按钮1",   L"按钮2",   L"按钮3",   L"按钮4", L"按钮5",       L"超级列表框1",
      L"编辑框2", L"编辑框1", L"热键框2", L"组合框1", L"标签1", L"超级链接框1", L"标签3"};
  struct Shown {
    RECT rect;
    LONG fontHeight;
  };
  const auto shown = [&] {
    std::vector<Shown> all;
    for (const wchar_t* name : names)
      all.push_back({rectInParent(control(name)), fontOf(control(name)).height});
    return all;
  };
  const std::vector<Shown> before = shown();
  HWND window = window_->handle();
  const UINT dpi = window_->dpi();
  // 150 % from 100 %, else back to 100 %: the window fits the test's display either way.
  const UINT moved = dpi == 96 ? 144 : 96;
  // Scales a 96 DPI value to the new DPI, e.g. at(640) is 960 when moved is 144.
  const auto at = [moved](int pixels) { return MulDiv(pixels, static_cast<int>(moved), 96); };

  Win32ListView& table = window_->table();
  const int row = table.Insert(ListView::kAtEnd, "1");
  table.SetCaption(row, 2, "100");
  Win32ListViewCells& cells = window_->cells();
  HWND list = cells.handle();
  const ClientRect cell = cells.cellRect({row, 2});
  POINT inside{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  ClientToScreen(list, &inside);
  ASSERT_TRUE(test::moveCursorTo(inside));
  // The editor is opened before the DPI change so the test can see that it follows its cell.
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  HWND editor = control(L"编辑框1");
  ASSERT_TRUE(IsWindowVisible(editor));

  RECT frame{};
  GetWindowRect(window, &frame);
  // The suggested rectangle is shifted by (7, 5) so taking it is distinguishable from staying put,
  // and sized by moved/dpi, e.g. a 656-pixel-wide frame at 96 becomes 984 at 144.
  const RECT suggested{frame.left + 7, frame.top + 5,
                       frame.left + 7 + MulDiv(frame.right - frame.left, moved, dpi),
                       frame.top + 5 + MulDiv(frame.bottom - frame.top, moved, dpi)};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(moved, moved),
               reinterpret_cast<LPARAM>(&suggested));
  pumpMessages();

  EXPECT_EQ(window_->dpi(), moved);
  RECT movedFrame{};
  GetWindowRect(window, &movedFrame);
  EXPECT_EQ(movedFrame.left, suggested.left);
  EXPECT_EQ(movedFrame.top, suggested.top);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, at(640));
  EXPECT_EQ(client.bottom, at(429));
  const struct {
    const wchar_t* name;
    RECT rect;  // at 96 DPI
    int fontHeight;
  } cases[] = {
      {L"按钮5", {556, 0, 636, 32}, -12},    {L"编辑框2", {392, 32, 640, 344}, -12},
      {L"组合框1", {8, 144, 108, 164}, -12}, {L"超级链接框1", {0, 361, 646, 391}, -14},
      {L"标签3", {0, 389, 646, 413}, -15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    const RECT rect = rectInParent(control(c.name));
    EXPECT_EQ(rect.left, at(c.rect.left));
    EXPECT_EQ(rect.top, at(c.rect.top));
    EXPECT_EQ(rect.right, at(c.rect.right));
    EXPECT_EQ(rect.bottom, at(c.rect.bottom));
    EXPECT_EQ(fontOf(control(c.name)).height, at(c.fontHeight));
  }
  // The editor keeps the stock GUI font, rescaled from the system DPI to the new one rather than
  // taken from the 96 DPI table.
  LOGFONTW stock{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
  EXPECT_EQ(fontOf(editor).height, MulDiv(stock.lfHeight, moved, systemDpi()));
  const int widths[] = {50, 150, 50, 50, 80};
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0), at(widths[column])) << column;
  }

  // The rows grow with their text, and the open editor lies over its cell where it is now.
  const ClientRect movedCell = cells.cellRect({row, 2});
  EXPECT_EQ(movedCell.left, at(200));
  EXPECT_GE(movedCell.height(), at(12));
  ASSERT_TRUE(IsWindowVisible(editor));
  const RECT placed = rectInParent(editor);
  EXPECT_EQ(placed.left, movedCell.left);
  EXPECT_EQ(placed.top, movedCell.top);
  EXPECT_EQ(placed.right, movedCell.right);
  EXPECT_EQ(placed.bottom, movedCell.bottom);
  // The cell's text is selected when the editor opens, so one typed '7' replaces "100".
  SendMessageW(editor, WM_CHAR, L'7', 1);
  key(editor, WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(table.GetCaption(row, 2), "7");

  // Back on the first monitor, everything is where it was.
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
  pumpMessages();
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, px(640));
  EXPECT_EQ(client.bottom, px(429));
  const std::vector<Shown> after = shown();
  // Scaling there and back must restore every rectangle and font height exactly, without rounding
  // drift.
  for (std::size_t index = 0; index < std::size(names); ++index) {
    SCOPED_TRACE(narrow(names[index]));
    EXPECT_EQ(after[index].rect.left, before[index].rect.left);
    EXPECT_EQ(after[index].rect.top, before[index].rect.top);
    EXPECT_EQ(after[index].rect.right, before[index].rect.right);
    EXPECT_EQ(after[index].rect.bottom, before[index].rect.bottom);
    EXPECT_EQ(after[index].fontHeight, before[index].fontHeight);
  }
}

TEST_F(MainWindowTest, RecordBoxKeepsThousandsOfRecordedLinesAndAddsEachAsARow) {
  // Appended as the program appends a recorded click: the cursor's position when it is released.
  FakeInputHooks hooks;
  // Fake hooks and a recording pointer drive a real ClickRecorder that writes into the window's
  // own record box and table.
  MouseHook hook(hooks);
  RecordingPointer pointer;
  RecordingDialogs dialogs;
  ClickRecorder recorder(hook, 0, pointer, window_->recordBox(), window_->table(), dialogs);
  // Hidden, the box lays out and paints nothing: thousands of appends take seconds, not minutes,
  // and its limit is the same.
  ShowWindow(window_->handle(), SW_HIDE);
  constexpr int kLines = 3000;
  auto positionOf = [](int line) { return ScreenPoint{line - 1500, 100000 + line}; };
  for (int line = 0; line < kLines; ++line) {
    pointer.setCursorPosition(positionOf(line));
    // Even lines record left releases, odd lines right ones.
    recorder.recordClick(line % 2 == 0 ? kLeftButton : kRightButton, kRelease, 0);
  }
  // Well past the edit box's default limit of about 32,000 characters.
  EXPECT_GT(GetWindowTextLengthW(control(L"编辑框2")), 50000);

  HWND addButton = control(L"按钮5");
  // The same WM_COMMAND a real click on the add button sends; every recorded line must become one
  // row.
  SendMessageW(window_->handle(), WM_COMMAND, MAKEWPARAM(kAddRowsButtonId, BN_CLICKED),
               reinterpret_cast<LPARAM>(addButton));
  const Win32ListView& table = window_->table();
  ASSERT_EQ(table.GetCount(), kLines);
  for (int row = 0; row < kLines; ++row) {
    const ScreenPoint at = positionOf(row);
    const std::string kind = narrow(row % 2 == 0 ? L"左键单击" : L"右键单击");
    // Stops at the first wrong row so a systematic error reports once, not up to 3000 times.
    if (table.GetCaption(row, 0) != std::to_string(row + 1) ||
        table.GetCaption(row, 2) != std::to_string(at.x) ||
        table.GetCaption(row, 3) != std::to_string(at.y) || table.GetCaption(row, 4) != kind) {
      ADD_FAILURE() << "row " << row << ": " << table.GetCaption(row, 2) << ", "
                    << table.GetCaption(row, 3);
      break;
    }
  }
}

TEST_F(MainWindowTest, TimerAppliesOnceAndStops) {
  // One WM_TIMER with the window's timer id must reset the period to 0, so the timer fires only
  // once.
  window_->timer().setPeriod(500);
  EXPECT_EQ(window_->timer().period(), 500);
  SendMessageW(window_->handle(), WM_TIMER, kTimerId, 0);
  EXPECT_EQ(window_->timer().period(), 0);
}

TEST_F(MainWindowTest, ClosingSavesTheTableAndEndsTheLoop) {
  Win32ListView& table = window_->table();
  table.SetCaption(table.Insert(ListView::kAtEnd, "1"), 1, "F5");
  SendMessageW(window_->handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(window_->exists());
  // The row is saved as '|'-separated fields, empty for unset cells, each row ended by CRLF.
  EXPECT_EQ(::quintrel::test::readBytes(folder_ / "hotkey.txt"), "1|F5||||\r\n");
  MSG quit{};
  // Closing must also post WM_QUIT to end the loop; removing it here keeps it from ending anything
  // later.
  EXPECT_NE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE), FALSE);
}

TEST_F(MainWindowTest, PictureWindowShowsThePictureBesideTheProgram) {
  UiFonts fonts;
  PictureWindow picture(window_->handle(), fonts);
  ASSERT_NE(picture.handle(), nullptr);
  EXPECT_EQ(windowText(picture.handle()), L"");
  EXPECT_EQ(GetWindow(picture.handle(), GW_OWNER), window_->handle());
  EXPECT_TRUE(picture.showsPicture()) << narrow(PictureWindow::picturePath().wstring());
  // The window, its box and the picture, which fills the box, at a DPI.
  const auto expectSizesAt = [&picture](UINT dpi) {
    SCOPED_TRACE(dpi);
    const auto at = [dpi](int pixels) { return MulDiv(pixels, static_cast<int>(dpi), 96); };
    RECT outer{};
    GetWindowRect(picture.handle(), &outer);
    EXPECT_EQ(outer.right - outer.left, at(910));
    EXPECT_EQ(outer.bottom - outer.top, at(480));
    const RECT box = rectInParent(picture.pictureBox());
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, at(902));
    EXPECT_EQ(box.bottom, at(476));
    BITMAP shown{};
    const auto bitmap = reinterpret_cast<HGDIOBJ>(
        SendMessageW(picture.pictureBox(), STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(GetObjectW(bitmap, sizeof shown, &shown), 0);
    EXPECT_EQ(shown.bmWidth, at(902));
    EXPECT_EQ(shown.bmHeight, at(476));
  };
  expectSizesAt(test::expectedDpi());

  // Moved to a monitor of 125 % (or back to 100 %), as Windows tells it.
  const UINT moved = test::expectedDpi() == 96 ? 120 : 96;
  RECT suggested{};
  // The window's current rectangle is offered as the suggestion, so only the DPI changes and the
  // sizes must follow it.
  GetWindowRect(picture.handle(), &suggested);
  SendMessageW(picture.handle(), WM_DPICHANGED, MAKEWPARAM(moved, moved),
               reinterpret_cast<LPARAM>(&suggested));
  expectSizesAt(moved);
}

}  // namespace
}  // namespace quintrel::win32
