// The main window closing, or the session ending, while a group of clicks plays: the playback ends
// at once, nothing is clicked after, and a hotkey press that comes later plays nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "ui/win32/main_window.h"
#include "ui/win32/wide_text.h"
#include "win32_ui_test_support.h"

namespace quintrel::win32 {
namespace {

using test::pumpMessages;

// The button releases that reach the system, in order, whoever made them.
class ReleasesSeen {
 public:
  ReleasesSeen() {
    instance_ = this;
    hook_ = SetWindowsHookExW(WH_MOUSE_LL, seen, GetModuleHandleW(nullptr), 0);
  }
  ~ReleasesSeen() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    instance_ = nullptr;
  }
  ReleasesSeen(const ReleasesSeen&) = delete;
  ReleasesSeen& operator=(const ReleasesSeen&) = delete;

  bool installed() const { return hook_ != nullptr; }
  std::vector<WPARAM> releases;

 private:
  static LRESULT CALLBACK seen(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && instance_ != nullptr &&
        (wParam == WM_LBUTTONUP || wParam == WM_RBUTTONUP)) {
      instance_->releases.push_back(wParam);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline ReleasesSeen* instance_ = nullptr;
  HHOOK hook_ = nullptr;
};

// A right click of the test's own: once the hook has seen it, every click made before it has been
// seen too.
bool markerSeen(ReleasesSeen& seen) {
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  SendInput(2, inputs, sizeof(INPUT));
  return test::pumpUntil(
      [&] { return !seen.releases.empty() && seen.releases.back() == WM_RBUTTONUP; });
}

class ClosingTest : public test::MainWindowFixture {
 protected:
  // Three rows under one hotkey, clicking on the desktop beside the window; applied.
  void applyAGroupOfThree() {
    RECT frame{};
    GetWindowRect(window_->handle(), &frame);
    Win32ListView& table = window_->table();
    for (int i = 0; i < 3; ++i) {
      const int row = table.Insert(ListView::kAtEnd, std::to_string(i + 1));
      table.SetCaption(row, 1, "Ctrl + Alt + F9");
      table.SetCaption(row, 2, std::to_string(frame.left / 2 + i));
      table.SetCaption(row, 3, std::to_string(frame.top / 2));
      table.SetCaption(row, 4, narrow(L"左键单击"));
    }
    app_.applyHotkeyList();
    ASSERT_EQ(app_.hotkeyGroups().size(), 1u);
  }

  // Presses the hotkey; inside the first wait a second press starts a nested playback, and inside
  // its wait the window gets closeMessage. Returns the left clicks made, in all.
  int closeInsidePlayback(UINT closeMessage, WPARAM closeWParam) {
    ReleasesSeen seen;
    EXPECT_TRUE(seen.installed());
    HWND window = window_->handle();
    PostMessageW(window, WM_HOTKEY, 1, 0);
    PostMessageW(window, closeMessage, closeWParam, 0);
    SendMessageW(window, WM_HOTKEY, 1, 0);
    // A press after the shut-down reaches the window, if it still exists, and plays nothing.
    SendMessageW(window, WM_HOTKEY, 1, 0);
    MSG quit{};
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // not this test's to end
    EXPECT_TRUE(markerSeen(seen));
    int clicks = 0;
    for (const WPARAM release : seen.releases) clicks += release == WM_LBUTTONUP ? 1 : 0;
    return clicks;
  }

  // True when the combination is free again: the program gave its hotkey back.
  static bool hotkeyGivenBack() {
    constexpr int kProbeId = 0x7000;
    if (RegisterHotKey(nullptr, kProbeId, MOD_CONTROL | MOD_ALT, VK_F9) == FALSE) return false;
    UnregisterHotKey(nullptr, kProbeId);
    return true;
  }
};

TEST_F(ClosingTest, ClosingTheWindowInsideAPlaybackEndsItAndEveryOneOutsideIt) {
  applyAGroupOfThree();
  // One click of the outer playback, one of the nested one, then nothing.
  EXPECT_EQ(closeInsidePlayback(WM_CLOSE, 0), 2);
  EXPECT_FALSE(window_->exists());
  EXPECT_TRUE(hotkeyGivenBack());
  // Saved before the window went.
  const std::string saved = ::quintrel::test::readBytes(folder_ / "hotkey.txt");
  EXPECT_EQ(saved.rfind("1|Ctrl + Alt + F9|", 0), 0u);
  EXPECT_NE(saved.find("\r\n3|Ctrl + Alt + F9|"), std::string::npos);
}

TEST_F(ClosingTest, SessionEndingInsideAPlaybackEndsItAndLaterPressesPlayNothing) {
  applyAGroupOfThree();
  EXPECT_EQ(closeInsidePlayback(WM_ENDSESSION, TRUE), 2);
  EXPECT_TRUE(window_->exists());  // the process ends with the session, not the window
  EXPECT_TRUE(hotkeyGivenBack());
}

}  // namespace
}  // namespace quintrel::win32
