/*
 * Caches fonts in one map keyed by pixel height, underline and whether the face is the default GUI
 * font's, so get and defaultGui each create a given font once and the destructor deletes every
 * font in the map. get falls back on defaultGui when the face cannot be made, and defaultGui
 * scales the stock font's description from the system DPI to the one asked for.
 */
#include "ui/win32/ui_fonts.h"

#include "ui/win32/dpi.h"

namespace quintrel::win32 {

UiFonts::~UiFonts() {
  for (const auto& entry : fonts_) DeleteObject(entry.second);
}

HFONT UiFonts::get(int height, UINT dpi, bool underline) {
  const int pixels = scaledToDpi(height, dpi);
  const auto key = std::make_tuple(pixels, underline, false);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  HFONT font = CreateFontW(pixels, 0, 0, 0, FW_NORMAL, FALSE, underline ? TRUE : FALSE, FALSE,
                           GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, kUiFontFace);
  if (font == nullptr) return defaultGui(dpi);
  fonts_.emplace(key, font);
  return font;
}

HFONT UiFonts::defaultGui(UINT dpi) {
  const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const UINT madeFor = systemDpi();
  LOGFONTW description{};
  // At the system DPI, or when the stock font cannot be described, the stock object itself is
  // returned and not put in the map, so the destructor does not delete it.
  if (dpi == madeFor || GetObjectW(stock, sizeof description, &description) == 0) return stock;
  // A height of -12 made for 96 DPI becomes -18 at 144.
  description.lfHeight =
      MulDiv(description.lfHeight, static_cast<int>(dpi), static_cast<int>(madeFor));
  const auto key = std::make_tuple(static_cast<int>(description.lfHeight), false, true);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  HFONT font = CreateFontIndirectW(&description);
  if (font == nullptr) return stock;
  fonts_.emplace(key, font);
  return font;
}

}  // namespace quintrel::win32
