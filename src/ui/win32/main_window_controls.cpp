// The main window's controls: where each one is, what it shows, and the ports made over them.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "editing/row_commands.h"
#include "table/hotkey_columns.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/main_window.h"
#include "ui/win32/wide_text.h"

namespace quintrel::win32 {

namespace {

// Push buttons that are shown and take Tab; addControl adds WS_CHILD to every style in the table.
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// SS_CENTERIMAGE centres a single line of text vertically in the label's height, and SS_NOPREFIX
// shows an ampersand as itself instead of underlining the next letter.
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX;
// Where the list of "组合框1" drops: below its field.
constexpr int kComboListRoom = 80;

}  // namespace

// Each entry gives name, class, text, style, extended style, left, top, width, height, font height
// and id, all in 96-DPI pixels that addControl and layOutControls scale. The two editors over
// cells and "组合框1" have no WS_VISIBLE, so they start hidden. A font height of 0 ("编辑框1") makes
// fontOf use the default GUI font. The combo's height covers its field and its dropped list, for
// example kComboFieldHeight plus 80.
std::span<const MainWindow::ControlPlace> MainWindow::controlPlaces() {
  // In form order, which is also the order of Tab.
  static const ControlPlace places[] = {
      {L"热键框1", L"EDIT", L"", WS_VISIBLE | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL,
       WS_EX_CLIENTEDGE, 0, 0, 233, 32, kControlFontHeight, kHotkeyBox1Id},
      {L"按钮1", L"BUTTON", L"应用热键列表", kButton, 0, 233, 0, 80, 32, kControlFontHeight,
       kApplyButtonId},
      {L"按钮2", L"BUTTON", L"卸载所有热键", kButton, 0, 313, 0, 80, 32, kControlFontHeight,
       kRemoveButtonId},
      {L"按钮3", L"BUTTON", L"鼠标记录开", kButton, 0, 396, 0, 80, 32, kControlFontHeight,
       kRecordOnButtonId},
      {L"按钮4", L"BUTTON", L"鼠标记录关", kButton, 0, 476, 0, 80, 32, kControlFontHeight,
       kRecordOffButtonId},
      {L"按钮5", L"BUTTON", L"添加到列表", kButton, 0, 556, 0, 80, 32, kControlFontHeight,
       kAddRowsButtonId},
      {L"超级列表框1", WC_LISTVIEWW, L"",
       WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA, WS_EX_CLIENTEDGE,
       0, 32, 392, 312, kControlFontHeight, kListViewId},
      {L"编辑框2", L"EDIT", L"",
       WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
       WS_EX_CLIENTEDGE, 392, 32, 248, 312, kControlFontHeight, kRecordBoxId},
      {L"编辑框1", L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 8, 80, 80, 20, 0,
       kNumberEditorId},
      {L"热键框2", L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL, 0, 8, 112, 80,
       20, kControlFontHeight, kHotkeyBox2Id},
      {L"组合框1", L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 8,
       144, 100, kComboFieldHeight + kComboListRoom, kControlFontHeight, kKindBoxId},
      {L"标签1", L"STATIC", L"本软件免费，如果您在别处花钱购买了此软件，请立即退款！", kLabel, 0, 0,
       344, 646, 17, kNoticeFontHeight, kNoticeLabelId},
      {L"超级链接框1", L"STATIC", L"请作者喝杯咖啡", kLabel | SS_NOTIFY, 0, 0, 361, 646, 30,
       kNoticeFontHeight, kLinkId},
      {L"标签3", L"STATIC", L"提示:热键可重复!双击表项修改!右键表项删除!列表自动读取保存!", kLabel,
       0, 0, 389, 646, 24, kHintFontHeight, kHintLabelId},
  };
  // The array is static, so the span stays valid for the life of the program and callers can walk
  // it again when the layout is redone.
  return places;
}

// Creates the controls in table order, so the creation order is the Tab order, and files each
// handle under its name for control() lookups.
void MainWindow::buildControls() {
  for (const ControlPlace& place : controlPlaces()) {
    controls_.emplace(place.name, addControl(place));
  }

  // The two click kinds are added in this order, and index 0 is then selected, so the box never
  // starts with an empty field.
  HWND combo = control(L"组合框1");
  for (const std::string_view kind : {kLeftClickKind, kRightClickKind}) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(kind).c_str()));
  }
  SendMessageW(combo, CB_SETCURSEL, 0, 0);

  // Whole rows selected, no grid lines; the header is clicked but sorts nothing.
  HWND list = control(L"超级列表框1");
  // wParam is the mask, so only these two extended bits change; double buffering keeps rows from
  // flickering while they are redrawn.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
               LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  // Fixed white background and black text, set both for the empty area and behind item text,
  // whatever the system colours are.
  SendMessageW(list, LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, RGB(255, 255, 255));
  SendMessageW(list, LVM_SETTEXTCOLOR, 0, RGB(0, 0, 0));
}

// The id goes in as the HMENU, which is how a child window gets its control id. Positions are
// scaled at the current dpi_, so dpi_ must be set before this runs.
HWND MainWindow::addControl(const ControlPlace& place) {
  HWND control = CreateWindowExW(
      place.exStyle, place.windowClass, place.text, WS_CHILD | place.style, scaled(place.left),
      scaled(place.top), scaled(place.width), scaled(place.height), window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), GetModuleHandleW(nullptr), nullptr);
  // FALSE asks for no redraw; the control has not been painted yet.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(place)), FALSE);
  return control;
}

// Must run after buildControls, since every port is built over a control looked up by name.
// Captions are indexed by the column constants and widths by 0 to 4, so both tables must list the
// columns in the same order.
void MainWindow::buildPorts() {
  hotkeyWindow_.attach(window_);
  dialogs_.setOwner(window_);
  recordBox_ = std::make_unique<Win32RecordBox>(control(L"编辑框2"));

  const std::vector<ListColumn> columns = {
      {std::string(kColumnCaptions[kColumnNumber]), scaled(kColumnWidths[0]), LVCFMT_LEFT},
      {std::string(kColumnCaptions[kColumnHotkey]), scaled(kColumnWidths[1]), LVCFMT_CENTER},
      {std::string(kColumnCaptions[kColumnX]), scaled(kColumnWidths[2]), LVCFMT_CENTER},
      {std::string(kColumnCaptions[kColumnY]), scaled(kColumnWidths[3]), LVCFMT_CENTER},
      {std::string(kColumnCaptions[kColumnKind]), scaled(kColumnWidths[4]), LVCFMT_CENTER},
  };
  table_ = std::make_unique<Win32ListView>(control(L"超级列表框1"), columns);
  // The cell port is built from the table port, so it has to come after it.
  cells_ = std::make_unique<Win32ListViewCells>(*table_);

  // The entry-box procedure first, then the key-pressed event, which thus sees a key before it.
  hotkeyBox1_ = std::make_unique<Win32HotkeyBox>(control(L"热键框1"), L"热键框1");
  hotkeyBox2_ = std::make_unique<Win32HotkeyBox>(control(L"热键框2"), L"热键框2");
  // Both hotkey boxes send their messages to the same application handler, which gets the box as
  // target.
  for (Win32HotkeyBox* box : {hotkeyBox1_.get(), hotkeyBox2_.get()}) {
    box->setProcedure([this](HotkeyBoxControl& target, unsigned message, int key) {
      return app_.hotkeyBoxMessage(target, message, key);
    });
  }
  numberEditor_ = std::make_unique<Win32EditEditor>(control(L"编辑框1"));
  hotkeyEditor_ = std::make_unique<Win32EditEditor>(control(L"热键框2"));
  // The editor learns the height its text needs before the box takes its height on the form.
  kindEditor_ = std::make_unique<Win32ComboEditor>(control(L"组合框1"));
  setComboFieldHeight(control(L"组合框1"), scaled(kComboFieldHeight));
  // For the combo, the key events go on its inner edit field, which receives the typed keys, and
  // not on the combo window itself.
  for (HWND editor :
       {control(L"编辑框1"), control(L"热键框2"), comboEditField(control(L"组合框1"))}) {
    editorKeys_.push_back(
        std::make_unique<EditorKeyEvents>(editor, [this](int key) { app_.editorKeyPressed(key); }));
  }

  // Clicking the link opens the picture window.
  link_ = std::make_unique<Hyperlink>(control(L"超级链接框1"), [this] { openPictureWindow(); });
  // 右键菜单
  rowMenu_ = std::make_unique<Win32ContextMenu>(
      window_, "\xD3\xD2\xBC\xFC\xB2\xCB\xB5\xA5",
      std::vector<std::string>{std::string(kDeleteSelectedRowsItem)});
  timer_ = std::make_unique<Win32PeriodTimer>(window_, kTimerId);
}

// Dereferences every port, so buildPorts must have run before this.
void MainWindow::created() {
  app_.mainWindowCreated({*table_,
                          hotkeyWindow_,
                          pointer_,
                          wait_,
                          dialogs_,
                          *recordBox_,
                          reinterpret_cast<WindowHandle>(window_),
                          *cells_,
                          {hotkeyBox1_.get(), hotkeyBox2_.get()},
                          *hotkeyBox2_,
                          *numberEditor_,
                          *hotkeyEditor_,
                          *kindEditor_,
                          *rowMenu_,
                          *timer_});
}

}  // namespace quintrel::win32
