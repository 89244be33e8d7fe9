/*
 * Helpers shared by the Win32 UI tests: registering the common controls, pumping messages without
 * swallowing WM_QUIT, mapping rectangles into a parent, scaling 96 DPI values to the test DPI,
 * reading a control's font, moving the cursor and faking held keys. MainWindowFixture builds the
 * main window around its app_, shows it and skips the test when no window can be made, then
 * destroys the window first on teardown.
 */
#include "win32_ui_test_support.h"

#include <commctrl.h>

#include <chrono>
#include <cstdlib>

namespace quintrel::win32::test {

void useCommonControls() {
  // A function-local static makes the registration run once per process, however many tests call
  // it.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES;
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)registered;
}

void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    // Re-posting the quit and returning leaves it queued, so a test that checks for WM_QUIT with
    // PeekMessage still finds it.
    if (message.message == WM_QUIT) {
      // Not ours to take: put it back for whoever asked.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool pumpUntil(const std::function<bool()>& done) {
  // Checks after every pump and gives up after ten seconds, waiting up to 50 ms for new input
  // between checks.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    pumpMessages();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

RECT rectInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // The two corners are mapped from screen to the parent's client coordinates.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

UINT expectedDpi() {
  static const UINT dpi = [] {
    const char* set = std::getenv("QUINTREL_TEST_DPI");
    // A missing or non-numeric value gives 0, which falls back to 96; QUINTREL_TEST_DPI=144 tests
    // at 150 %.
    const int value = set != nullptr ? std::atoi(set) : 0;
    return value > 0 ? static_cast<UINT>(value) : USER_DEFAULT_SCREEN_DPI;
  }();
  return dpi;
}

int px(int pixels) {
  // MulDiv rounds: px(640) at 144 DPI is 960, px(-12) is -18.
  return MulDiv(pixels, static_cast<int>(expectedDpi()), USER_DEFAULT_SCREEN_DPI);
}

RECT px(RECT rect) { return {px(rect.left), px(rect.top), px(rect.right), px(rect.bottom)}; }

FontOf fontOf(HWND control) {
  auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW description{};
  // Returns an empty FontOf when the control has no font set or the font cannot be read.
  if (font == nullptr || GetObjectW(font, sizeof description, &description) == 0) return {};
  return {description.lfFaceName, description.lfHeight, description.lfCharSet};
}

bool moveCursorTo(POINT point) {
  // Repeats up to 100 times, 10 ms apart, until the system reports the requested position.
  for (int attempt = 0; attempt < 100; ++attempt) {
    SetCursorPos(point.x, point.y);
    pumpMessages();
    POINT now{};
    if (GetCursorPos(&now) != FALSE && now.x == point.x && now.y == point.y) return true;
    Sleep(10);
  }
  return false;
}

void setKeyHeld(int virtualKey, bool held) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // Bit 0x80 marks a key as down; only this thread's key state changes.
  keys[virtualKey] = held ? 0x80 : 0;
  SetKeyboardState(keys);
}

void MainWindowFixture::SetUp() {
  useCommonControls();
  window_ = std::make_unique<MainWindow>(app_);
  // Skipped before created() or show() run on a window that does not exist.
  if (!window_->exists()) GTEST_SKIP() << "no window could be made (no display?)";
  window_->created();
  window_->show(SW_SHOWNORMAL);
  pumpMessages();
}

void MainWindowFixture::TearDown() {
  // The window goes before the Application, as in the program.
  window_.reset();
  // Messages left by the window's destruction are handled before the next test starts.
  pumpMessages();
}

}  // namespace quintrel::win32::test
