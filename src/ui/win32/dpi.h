// Per-monitor DPI awareness, where the system has it (Windows 10 1703 and later): the program's
// pixels are then the screen's. The windows are laid out in pixels of a 96-DPI screen and scaled
// to the DPI of the monitor they are on (150 %: 144 DPI, 200 %: 192 DPI), so at 96 DPI every
// control has exactly its pixels; a window follows when it moves to a monitor of another DPI.
// Older systems get the system-wide equivalents.
#pragma once

#include <windows.h>

namespace quintrel::win32 {

// Asks for per-monitor (v2) awareness; the manifest asks first, so this only matters where a
// manifest is not read. Harmless where the awareness is set already.
void becomeDpiAware();

// The DPI a window is shown with (96 where the system cannot tell).
UINT dpiOf(HWND window);

// The DPI of the primary monitor when the session began, which the system's stock fonts and
// metrics are made for.
UINT systemDpi();

// pixels of a 96-DPI layout at dpi, rounded to the nearest pixel.
inline int scaledToDpi(int pixels, UINT dpi) {
  return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// The outer size of a window whose client area is clientWidth x clientHeight, with its frame at
// dpi.
SIZE outerSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace quintrel::win32
