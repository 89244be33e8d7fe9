/*
 * Runs the modal picture window. registerClass sets up the class once, the constructor creates the
 * window hidden and centred over its owner, and fillAt gives it a static box. The box holds
 * coffee.png, read from beside the program and drawn by GDI+ into a bitmap of the box's size, or a
 * note when the file cannot be read. runModal disables the owner and pumps messages until close
 * clears window_; WM_CLOSE, Escape, the end of runModal and the destructor all end in close. On
 * WM_DPICHANGED the window is resized and fillAt rebuilds the box and bitmap at the new DPI.
 */
#include "ui/win32/picture_window.h"

#include <objidl.h>
// GDI+ wants the min and max of windows.h, which NOMINMAX keeps out.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <string>

#include "ui/win32/dpi.h"

#ifndef WM_DPICHANGED
// Defined here only when the SDK headers in use lack it.
#define WM_DPICHANGED 0x02E0
#endif

namespace quintrel::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"QuintrelPictureWindow";
constexpr wchar_t kPictureFile[] = L"coffee.png";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// GDI+ for as long as one picture is read.
class GdiplusSession {
 public:
  // ok_ records whether startup succeeded; the destructor shuts GDI+ down only in that case.
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  ~GdiplusSession() {
    if (ok_) Gdiplus::GdiplusShutdown(token_);
  }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  bool ok() const { return ok_; }

 private:
  ULONG_PTR token_ = 0;
  bool ok_ = false;
};

// The picture in a bitmap of exactly the box's size: scaled to fit, keeping its proportions, and
// centred on the window's colour. At 96 DPI the picture has the box's size and stays as it is.
HBITMAP loadPicture(const std::filesystem::path& path, int width, int height) {
  namespace flat = Gdiplus::DllExports;
  // Declared first, so it is destroyed last, after every GDI+ image below is disposed; the HBITMAP
  // returned is a GDI object and outlives the session.
  const GdiplusSession session;
  if (!session.ok()) return nullptr;
  Gdiplus::GpBitmap* source = nullptr;
  if (flat::GdipCreateBitmapFromFile(path.c_str(), &source) != Gdiplus::Ok) return nullptr;
  UINT sourceWidth = 0;
  UINT sourceHeight = 0;
  flat::GdipGetImageWidth(source, &sourceWidth);
  flat::GdipGetImageHeight(source, &sourceHeight);
  HBITMAP result = nullptr;
  Gdiplus::GpBitmap* canvas = nullptr;
  // A zero-sized source or a failed canvas leaves result null, which fillAt shows as the
  // missing-file note.
  if (sourceWidth > 0 && sourceHeight > 0 &&
      flat::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &canvas) ==
          Gdiplus::Ok) {
    // Example: an 800 x 400 source in a 902 x 476 box gives scale min(1.1275, 1.19) = 1.1275 and a
    // drawn size of 902 x 451, placed (476 - 451) / 2 = 12 pixels down.
    const double scale = std::min(static_cast<double>(width) / sourceWidth,
                                  static_cast<double>(height) / sourceHeight);
    const int drawnWidth = static_cast<int>(sourceWidth * scale + 0.5);
    const int drawnHeight = static_cast<int>(sourceHeight * scale + 0.5);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // COLORREF keeps red in the low byte while GDI+ ARGB wants 0xAARRGGBB, so the bytes are
    // reordered and full alpha is added.
    const Gdiplus::ARGB background =
        0xFF000000u | (static_cast<Gdiplus::ARGB>(GetRValue(face)) << 16) |
        (static_cast<Gdiplus::ARGB>(GetGValue(face)) << 8) | GetBValue(face);
    Gdiplus::GpGraphics* graphics = nullptr;
    if (flat::GdipGetImageGraphicsContext(canvas, &graphics) == Gdiplus::Ok) {
      flat::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
      flat::GdipGraphicsClear(graphics, background);
      flat::GdipDrawImageRectI(graphics, source, (width - drawnWidth) / 2,
                               (height - drawnHeight) / 2, drawnWidth, drawnHeight);
      flat::GdipDeleteGraphics(graphics);
      // The canvas is cleared to the background, so the bands left around the scaled picture match
      // the window's face colour.
      flat::GdipCreateHBITMAPFromBitmap(canvas, &result, background);
    }
    flat::GdipDisposeImage(canvas);
  }
  flat::GdipDisposeImage(source);
  return result;
}

}  // namespace

void PictureWindow::registerClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // If the class is already registered the call succeeds and this returns, so a second window does
  // not register the class again.
  if (GetClassInfoExW(instance, kWindowClass, &windowClass) != FALSE) return;
  windowClass.lpfnWndProc = PictureWindow::windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The system-colour index plus one stands for a brush of that colour.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
}

std::filesystem::path PictureWindow::picturePath() {
  // The buffer is doubled while the returned length fills it, because a length equal to the size
  // means the path was cut short.
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    program.resize(program.size() * 2);
  }
  return std::filesystem::path(program).parent_path() / kPictureFile;
}

PictureWindow::PictureWindow(HWND owner, UiFonts& fonts) : owner_(owner), fonts_(fonts) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  registerClass(instance);
  // Made on the owner's monitor; a window that lands on another follows its DPI.
  const UINT dpi = dpiOf(owner_);
  const int width = scaledToDpi(kOuterWidth, dpi);
  const int height = scaledToDpi(kOuterHeight, dpi);
  RECT ownerRect{};
  GetWindowRect(owner_, &ownerRect);
  // Centre over the owner; for example, an owner from 100 to 760 and a width of 910 give a left
  // edge of (860 - 910) / 2 = -25.
  const int left = (ownerRect.left + ownerRect.right - width) / 2;
  const int top = (ownerRect.top + ownerRect.bottom - height) / 2;
  // this goes in as the creation parameter, and windowProc stores it at WM_NCCREATE. kStyle lacks
  // WS_VISIBLE, so the window stays hidden until runModal.
  window_ = CreateWindowExW(WS_EX_DLGMODALFRAME, kWindowClass, L"", kStyle, left, top, width,
                            height, owner_, nullptr, instance, this);
  // With no window, runModal returns at once and nothing is filled.
  if (window_ == nullptr) return;
  fillAt(dpi);
}

void PictureWindow::fillAt(UINT dpi) {
  // The old box and bitmap are dropped first, so a DPI change leaves only the box made for the new
  // DPI.
  if (picture_ != nullptr) DestroyWindow(picture_);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const int width = scaledToDpi(kPictureWidth, dpi);
  const int height = scaledToDpi(kPictureHeight, dpi);
  // bitmap_ stays owned here while the box shows it; it is deleted only on the next fillAt or in
  // the destructor.
  bitmap_ = loadPicture(picturePath(), width, height);
  if (bitmap_ != nullptr) {
    picture_ =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, 0, 0,
                        width, height, window_, nullptr, instance, nullptr);
    SendMessageW(picture_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_));
  } else {
    const std::wstring note = L"图片 " + std::wstring(kPictureFile) + L" 不在程序旁边。";
    picture_ = CreateWindowExW(0, L"STATIC", note.c_str(),
                               WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, 0, 0, width,
                               height, window_, nullptr, instance, nullptr);
    // The note uses the hint font at this DPI.
    SendMessageW(picture_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.get(kHintFontHeight, dpi)),
                 FALSE);
  }
}

void PictureWindow::dpiChanged(UINT dpi, const RECT& suggested) {
  // Only the position is taken from the suggested rectangle; the size comes from the 96-DPI
  // constants scaled to the new DPI.
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, scaledToDpi(kOuterWidth, dpi),
               scaledToDpi(kOuterHeight, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
  fillAt(dpi);
}

PictureWindow::~PictureWindow() {
  close();
  // close does not free the bitmap, so it is deleted here.
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

void PictureWindow::runModal() {
  if (window_ == nullptr) return;
  // The owner takes no input while this loop runs.
  EnableWindow(owner_, FALSE);
  ShowWindow(window_, SW_SHOW);
  MSG message;
  // Loops until close clears window_, whether through WM_CLOSE, Escape or anything else that calls
  // close.
  while (window_ != nullptr) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // -1 means GetMessageW failed; the loop stops and the window is closed below.
    if (got == -1) break;
    if (got == 0) {
      // WM_QUIT is posted again so that the program's own loop sees it and ends.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Does nothing if the window was already closed during the loop.
  close();
}

void PictureWindow::close() {
  if (window_ == nullptr) return;
  // The owner is enabled before the window goes, so that the system activates it, not another
  // program's window.
  EnableWindow(owner_, TRUE);
  // window_ and picture_ are cleared before DestroyWindow, so messages sent while the window is
  // destroyed find window_ null. A second close then returns early, and the DPI handler does not
  // rebuild. The picture box goes with its parent.
  HWND window = window_;
  window_ = nullptr;
  picture_ = nullptr;
  DestroyWindow(window);
}

LRESULT CALLBACK PictureWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  // Messages that come before WM_NCCREATE find no object and get default handling.
  if (message == WM_NCCREATE) {
    const auto& creation = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation.lpCreateParams));
  }
  auto* self = reinterpret_cast<PictureWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // WM_CLOSE goes through close instead of the default destroy, so the owner is enabled again
  // first.
  if (message == WM_CLOSE && self != nullptr) {
    self->close();
    return 0;
  }
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE && self != nullptr) {
    self->close();
    return 0;
  }
  if (message == WM_DPICHANGED && self != nullptr && self->window_ != nullptr) {
    // The low word of wParam is the new DPI, and lParam points to the suggested window rectangle.
    self->dpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quintrel::win32
