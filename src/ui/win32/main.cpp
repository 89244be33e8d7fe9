// quintrel for Windows: plain Win32 and comctl32 over the portable core.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <filesystem>
#include <optional>

#include "app/application.h"
#include "platform/win32/win32_input_hooks.h"
#include "platform/win32/win32_text_codec.h"
#include "table/hotkey_columns.h"
#include "ui/win32/command_line_modes.h"
#include "ui/win32/dpi.h"
#include "ui/win32/main_window.h"
#include "ui/win32/single_instance.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  // --play, --help, --version: without a window, and without the list file's mutex (a --play
  // never becomes the list file's program).
  if (const std::optional<int> status = quintrel::win32::runCommandLineMode()) return *status;

  quintrel::win32::becomeDpiAware();
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);

  // A list file that a running quintrel has open stays that program's: it comes to the front, and
  // this start ends before anything reads the file.
  quintrel::win32::SingleInstance instance(quintrel::kListFileName);
  if (!instance.isFirst()) return instance.endLaterStart();

  // The process-wide objects exist before the main window and are released after it is gone.
  quintrel::Win32InputHooks inputHooks;
  const quintrel::Win32TextCodec codec;
  quintrel::Application app{std::filesystem::path(quintrel::kListFileName), inputHooks, codec};
  quintrel::win32::MainWindow window(app);
  if (!window.exists()) return 1;
  window.created();
  window.show(showCommand);
  instance.showOnRequest(window.handle());
  app.mainWindowShown();

  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    if (window.preTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}
