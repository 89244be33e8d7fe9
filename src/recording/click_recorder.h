// ClickRecorder: while recording is on, every left or right click made anywhere on the desktop
// becomes one line in the recording box "编辑框2"; "添加到列表" turns those lines into rows.
//
// A line is the click kind, the cursor's x and y, joined by the full-width comma "，" and ended by
// "\r\n" (左键单击，640，480). The click kinds are the table's own texts, so a line splits at "，"
// into exactly the type, x and y of a row. The lines live only in the box, where the user may edit
// or delete them before adding.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dialogs.h"
#include "platform/input_hooks.h"
#include "platform/list_view.h"
#include "platform/multiline_text_box.h"
#include "platform/pointer.h"
#include "recording/mouse_hook.h"

namespace quintrel {

// The separator of a recorded line: the full-width comma "，".
inline constexpr std::string_view kRecordSeparator = "\xA3\xAC";
inline constexpr std::string_view kRecordLineEnd = "\r\n";

class ClickRecorder {
 public:
  // All parts must outlive the recorder; mainWindow is the window the hook is installed for.
  ClickRecorder(MouseHook& hook, WindowHandle mainWindow, Pointer& pointer,
                MultiLineTextBox& recordBox, ListView& table, Dialogs& dialogs);
  ClickRecorder(const ClickRecorder&) = delete;
  ClickRecorder& operator=(const ClickRecorder&) = delete;
  // Stops a recording that is on, so the hook never calls a released recorder.
  ~ClickRecorder();

  // "鼠标记录开": tells the user, then installs the desktop-wide mouse hook once the box is
  // closed, so neither the button's click nor the click that closes the box is recorded.
  void startRecording();
  // "鼠标记录关": removes every hook of the mouse hook, then tells the user that the last line is
  // this button's own click.
  void stopRecording();

  // The hook callback: a released left or right button appends a line with the click's position.
  // Always 0: every click reaches its target as usual.
  std::int32_t recordClick(std::int32_t button, std::int32_t action, std::int32_t third);

  // "添加到列表": every line of the box that splits into exactly three fields becomes a row at
  // the end of the table; the box keeps its text.
  void addRecordedRows();

 private:
  void appendToRecordBox(std::string_view text);

  MouseHook& hook_;
  WindowHandle mainWindow_;
  Pointer& pointer_;
  MultiLineTextBox& recordBox_;
  ListView& table_;
  Dialogs& dialogs_;
  bool recording_ = false;  // only so that release can stop the hook; the buttons ignore it
};

}  // namespace quintrel
