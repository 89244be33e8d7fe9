// The main window at the DPI of its monitor: the 96-DPI layout, its fonts and the list view's
// columns scaled, the frame fitted around the scaled client area; all of it again when the window
// moves to a monitor of another DPI. Positions in the table are screen pixels and never scale.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "ui/win32/control_ids.h"
#include "ui/win32/dpi.h"
#include "ui/win32/main_window.h"

namespace quintrel::win32 {

int MainWindow::scaled(int pixels) const { return scaledToDpi(pixels, dpi_); }

HFONT MainWindow::fontOf(const ControlPlace& place) {
  if (place.fontHeight == 0) return fonts_.defaultGui(dpi_);
  return fonts_.get(place.fontHeight, dpi_, place.id == kLinkId);
}

void MainWindow::placeControl(HWND control, const ControlPlace& place) {
  SetWindowPos(control, nullptr, scaled(place.left), scaled(place.top), scaled(place.width),
               scaled(place.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE MainWindow::frameSizeAt(UINT dpi) const {
  return outerSizeFor(scaledToDpi(kClientWidth, dpi), scaledToDpi(kClientHeight, dpi), kStyle, 0,
                      dpi);
}

// The client area takes the layout's size at dpi; the frame around it is the system's, at the top
// left of suggested when there is one.
void MainWindow::fitFrameToDpi(UINT dpi, const RECT* suggested) {
  const SIZE outer = frameSizeAt(dpi);
  constexpr UINT kKeep = SWP_NOZORDER | SWP_NOACTIVATE;
  if (suggested != nullptr) {
    SetWindowPos(window_, nullptr, suggested->left, suggested->top, outer.cx, outer.cy, kKeep);
  } else {
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, kKeep | SWP_NOMOVE);
  }
  // A frame drawn at another DPI than the one it was measured for (a system that scales frames
  // only at the session's DPI) is corrected once, so that the client area is exact. A minimized
  // window has no client area to measure.
  RECT client{};
  if (IsIconic(window_) != FALSE || GetClientRect(window_, &client) == FALSE) return;
  const int missingWidth = scaledToDpi(kClientWidth, dpi) - client.right;
  const int missingHeight = scaledToDpi(kClientHeight, dpi) - client.bottom;
  if (missingWidth == 0 && missingHeight == 0) return;
  SetWindowPos(window_, nullptr, 0, 0, outer.cx + missingWidth, outer.cy + missingHeight,
               kKeep | SWP_NOMOVE);
}

void MainWindow::dpiChanged(UINT dpi, const RECT* suggested) {
  if (dpi == 0 || table_ == nullptr) return;
  dpi_ = dpi;
  fitFrameToDpi(dpi_, suggested);
  layOutControls();
  InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::layOutControls() {
  // An open in-place editor stays over its cell, which moves as the rows and columns grow; it is
  // found by the cell under its top edge before they change.
  struct OpenEditor {
    HWND window;
    EditorControl* editor;
    CellAddress cell;
  };
  std::vector<OpenEditor> open;
  for (const OpenEditor& editor : {OpenEditor{control(L"编辑框1"), numberEditor_.get(), {}},
                                   OpenEditor{control(L"热键框2"), hotkeyEditor_.get(), {}},
                                   OpenEditor{control(L"组合框1"), kindEditor_.get(), {}}}) {
    if (IsWindowVisible(editor.window) == FALSE) continue;
    if (GetParent(editor.window) != cells_->handle()) continue;
    RECT rect{};
    GetWindowRect(editor.window, &rect);
    MapWindowPoints(nullptr, cells_->handle(), reinterpret_cast<POINT*>(&rect), 2);
    const CellAddress cell = cells_->cellAt({(rect.left + rect.right) / 2, rect.top + 1});
    if (cell.isCell()) open.push_back({editor.window, editor.editor, cell});
  }
  const auto isOpen = [&open](HWND window) {
    return std::any_of(open.begin(), open.end(),
                       [window](const OpenEditor& editor) { return editor.window == window; });
  };

  for (const ControlPlace& place : controlPlaces()) {
    HWND window = control(place.name);
    if (!isOpen(window)) placeControl(window, place);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(place)), TRUE);
  }
  for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
    table_->setColumnWidth(column, scaled(kColumnWidths[column]));
  }
  kindEditor_->fontChanged();
  HWND combo = control(L"组合框1");
  if (!isOpen(combo)) setComboFieldHeight(combo, scaled(kComboFieldHeight));
  for (const OpenEditor& editor : open) editor.editor->place(cells_->cellRect(editor.cell));
}

}  // namespace quintrel::win32
