/*
 * Makes the process DPI-aware and measures DPI and window frames, using newer user32 functions
 * when the system has them. Each one is looked up by name at run time, and older calls are used
 * when the lookup or the call fails. dpiOf falls back to systemDpi, and systemDpi falls back to
 * the screen's LOGPIXELSY and finally to 96.
 */
#include "ui/win32/dpi.h"

namespace quintrel::win32 {
namespace {

// User32 functions newer than the oldest Windows the program runs on, looked up at run time.
template <class Function>
Function user32Function(const char* name) {
  // user32 is already loaded in a GUI process; GetModuleHandleW takes no reference, so nothing has
  // to be freed.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  // The cast goes through a plain function-pointer type on its way from FARPROC to Function; a
  // missing export gives null.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

using SetAwarenessContext = BOOL(WINAPI*)(HANDLE);
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI*)();
using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, ((DPI_AWARENESS_CONTEXT)-4).
HANDLE perMonitorAwareV2() { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)); }

}  // namespace

void becomeDpiAware() {
  if (const auto setContext =
          user32Function<SetAwarenessContext>("SetProcessDpiAwarenessContext")) {
    if (setContext(perMonitorAwareV2()) != FALSE) return;
    // Refused when a manifest has set the awareness already, which is what we want anyway.
    if (GetLastError() == ERROR_ACCESS_DENIED) return;
  }
  // Used when the per-monitor call is missing, or fails for a reason other than
  // ERROR_ACCESS_DENIED: system-wide awareness instead.
  if (const auto setAware = user32Function<BOOL(WINAPI*)()>("SetProcessDPIAware")) setAware();
}

UINT dpiOf(HWND window) {
  if (const auto getDpi = user32Function<GetDpiForWindowFunction>("GetDpiForWindow")) {
    // A result of 0 (for example, for an invalid window) falls through to the system DPI.
    if (const UINT dpi = getDpi(window); dpi != 0) return dpi;
  }
  return systemDpi();
}

UINT systemDpi() {
  if (const auto getDpi = user32Function<GetDpiForSystemFunction>("GetDpiForSystem")) {
    if (const UINT dpi = getDpi(); dpi != 0) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

SIZE outerSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
  RECT rect{0, 0, clientWidth, clientHeight};
  const auto adjustForDpi = user32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
  // If the DPI-aware call is missing or fails, the frame is measured at the system DPI and the dpi
  // argument is ignored. The rectangle grows to negative left and top, so the width is right minus
  // left. For example, a 640-wide client with 8-pixel borders gives -8 to 648, which is 656.
  if (adjustForDpi == nullptr || adjustForDpi(&rect, style, FALSE, exStyle, dpi) == FALSE) {
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace quintrel::win32
