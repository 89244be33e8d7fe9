// The fonts of the program's windows: "微软雅黑" of normal weight, GB2312 character set, by
// character height (negative logical height, as the controls are laid out in pixels) at a
// monitor's DPI. Each font is made once and deleted with the set, after the windows that use it
// are gone.
#pragma once

#include <windows.h>

#include <map>
#include <tuple>

namespace quintrel::win32 {

// Character heights of the main window's texts at 96 DPI.
inline constexpr int kControlFontHeight = -12;
inline constexpr int kNoticeFontHeight = -14;
inline constexpr int kHintFontHeight = -15;

inline constexpr wchar_t kUiFontFace[] = L"微软雅黑";

class UiFonts {
 public:
  UiFonts() = default;
  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;
  ~UiFonts();

  // The font of height (a negative character height at 96 DPI) scaled to dpi; underlined for the
  // hyperlink.
  HFONT get(int height, UINT dpi, bool underline = false);

  // The system's default GUI font at dpi: the stock font itself at the DPI it was made for.
  HFONT defaultGui(UINT dpi);

 private:
  // By height in pixels, underline and whether the face is the default GUI font's.
  std::map<std::tuple<int, bool, bool>, HFONT> fonts_;
};

}  // namespace quintrel::win32
