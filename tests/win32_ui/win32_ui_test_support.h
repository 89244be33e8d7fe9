// Helpers of the window tests: the common controls, the message queue, where a control is, and
// the main window over an application of its own.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/fake/fake_input_hooks.h"
#include "platform/win32/win32_text_codec.h"
#include "test_support.h"
#include "ui/win32/main_window.h"

namespace quintrel::win32::test {

// Registers the common control classes (once per process).
void useCommonControls();

// Handles every message waiting for this thread's windows.
void pumpMessages();

// Handles messages until done() holds; false when it still does not after some seconds.
bool pumpUntil(const std::function<bool()>& done);

// A window's rectangle in the client coordinates of its parent.
RECT rectInParent(HWND control);

// The DPI the test expects the display to have: QUINTREL_TEST_DPI when set (the runs of the tests
// at 144 and 192 DPI set it), else 96.
UINT expectedDpi();
// A length of the 96-DPI layout at the expected DPI; a rectangle with each side scaled.
int px(int pixels);
RECT px(RECT rect);

// The face name, height and character set of the font a control draws with.
struct FontOf {
  std::wstring face;
  LONG height = 0;
  BYTE charSet = 0;
};
FontOf fontOf(HWND control);

// Puts the cursor at point and waits until the system reports it there: under X the pointer's
// own motion may still be on its way. False when it never arrives.
bool moveCursorTo(POINT point);

// Marks virtualKey held or released in the thread's keyboard state, as GetKeyState reads it.
void setKeyHeld(int virtualKey, bool held);

// The program's main window, made and shown for each test over an Application whose list file is
// in a folder of the test's own and whose input hooks are fakes. Skips the test where no window
// can be made.
class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ::quintrel::test::TempFolder folder_;
  FakeInputHooks hooks_;
  Win32TextCodec codec_;
  Application app_{folder_ / "hotkey.txt", hooks_, codec_};
  std::unique_ptr<MainWindow> window_;
};

}  // namespace quintrel::win32::test
