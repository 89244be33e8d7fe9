// quintrel.exe under Wine as a user meets it: the list file's bytes come back on close, a pressed
// hotkey clicks at its rows' positions on a probe window and puts the cursor back (after the user
// has let go of its Ctrl, so the clicks are no Ctrl-clicks), recording turns clicks on the probe
// into rows, a key combination in "热键框1" adds a row, a later start in the same folder (or
// through another path to the same file) shows the running window instead of opening the list file
// again, and says so when the running program hangs, `quintrel.exe --play` plays a hotkey in the
// running program, and a double-clicked cell is edited in place at the display's DPI.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <winioctl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_texts.h"
#include "system_session.h"
#include "ui/win32/control_ids.h"

namespace quintrel::test {
namespace {

namespace fs = std::filesystem;

const std::string kLeft = "\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7";   // 左键单击
const std::string kRight = "\xD3\xD2\xBC\xFC\xB5\xA5\xBB\xF7";  // 右键单击
constexpr wchar_t kMainTitle[] = L"Quintrel V2.0 \u4F5C\u8005:Morvane";
constexpr wchar_t kMessageTitle[] = L"\u4FE1\u606F\uFF1A";  // 信息：
// The display's DPI as the test expects it: QUINTREL_TEST_DPI in the runs at other DPIs, else 96.
// The program's layout is given at 96 DPI and scaled to it; positions in the table never scale.
int px(int pixels) {
  const char* set = std::getenv("QUINTREL_TEST_DPI");
  const int dpi = set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : USER_DEFAULT_SCREEN_DPI;
  return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI);
}

// The probe covers this part of the screen; the rows click inside it.
constexpr RECT kProbeArea{100, 100, 400, 300};

// The program as built; the build names it by its path on the host, which Wine shows as drive Z:.
std::wstring programPath() {
  std::wstring path = L"Z:";
  for (const char c : std::string(QUINTREL_EXE)) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

struct WindowSearch {
  DWORD process;
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM lParam) {
  auto& search = *reinterpret_cast<WindowSearch*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  if (process != search.process || !IsWindowVisible(window) || wcscmp(title, search.title) != 0) {
    return TRUE;
  }
  search.found = window;
  return FALSE;
}

// quintrel.exe started in a folder of its own, with a list file of the test's choosing.
class ProgramRun {
 public:
  // prepare: what the test does with the folder before the program starts there.
  explicit ProgramRun(const std::string& listFile,
                      const std::function<void(const fs::path&)>& prepare = nullptr) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = fs::path(temp) / ("quintrel-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(GetTickCount64()));
    fs::create_directories(folder_);
    if (!listFile.empty()) std::ofstream(folder_ / "hotkey.txt", std::ios::binary) << listFile;
    if (prepare) prepare(folder_);
    start();
    if (started_) main_ = waitForWindow(kMainTitle);
  }
  // Another start in the folder of a program that runs, reached through another path to it when
  // one is given; the folder stays that program's.
  struct InFolderOf {
    const ProgramRun& running;
    fs::path through = {};
  };
  explicit ProgramRun(InFolderOf other)
      : folder_(other.through.empty() ? other.running.folder_ : other.through), ownsFolder_(false) {
    start();
  }
  // Waits for the main window of a start in another program's folder.
  HWND waitForMain() { return main_ = waitForWindow(kMainTitle); }
  ~ProgramRun() {
    if (started_) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
      }
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    std::error_code ignored;
    if (ownsFolder_) fs::remove_all(folder_, ignored);
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  HWND main() const { return main_; }
  const fs::path& folder() const { return folder_; }
  // The exit code once the program has ended by itself; nothing while it runs.
  std::optional<DWORD> waitForExit() {
    if (!started_ || !pumpUntil([&] { return WaitForSingleObject(process_.hProcess, 0) == 0; })) {
      return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }
  std::string listFile() const {
    std::ifstream file(folder_ / "hotkey.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  HWND control(int id) const { return GetDlgItem(main_, id); }

  // A visible top-level window of the program with this title, once it is there.
  HWND waitForWindow(const wchar_t* title) {
    WindowSearch search{process_.dwProcessId, title, nullptr};
    pumpUntil([&] {
      EnumWindows(&matchWindow, reinterpret_cast<LPARAM>(&search));
      return search.found != nullptr;
    });
    return search.found;
  }
  // Ends the program as a crash would, without its closing work.
  void terminate() {
    TerminateProcess(process_.hProcess, 137);
    WaitForSingleObject(process_.hProcess, INFINITE);
  }
  // Stops the program's main thread, that of its windows, as a hang does: the windows stay and
  // answer nothing. resume() lets it go on.
  bool suspend() { return SuspendThread(process_.hThread) != static_cast<DWORD>(-1); }
  void resume() { ResumeThread(process_.hThread); }
  // Clicks a button as the keyboard would; posted, since some buttons show a message box first.
  void press(int buttonId) { PostMessageW(control(buttonId), BM_CLICK, 0, 0); }
  // Answers the message box that the program shows now.
  void dismissMessage() {
    const HWND box = waitForWindow(kMessageTitle);
    ASSERT_NE(box, nullptr) << "no message box";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    pumpUntil([&] { return !IsWindow(box); });
  }
  // Closes the main window as its close button does and returns the list file it leaves.
  std::string closeAndRead() {
    PostMessageW(main_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return WaitForSingleObject(process_.hProcess, 0) == 0; }))
        << "quintrel.exe did not end";
    return listFile();
  }

 private:
  void start() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + programPath() + L"\"";
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder_.wstring().c_str(), &startup, &process_) != 0;
  }

  fs::path folder_;
  bool ownsFolder_ = true;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HWND main_ = nullptr;
};

// A run of quintrel.exe with arguments to its end: its exit code and what it wrote, its standard
// output and error going to files as a redirection in cmd sends them.
struct FinishedCommand {
  std::optional<DWORD> status;  // nothing when it did not end in time (it was ended)
  std::string out;
  std::string err;
};
FinishedCommand runCommand(const fs::path& folder, const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const fs::path outPath =
      fs::temp_directory_path() / ("quintrel-out-" + std::to_string(GetTickCount64()));
  const fs::path errPath = fs::path(outPath).replace_extension(".err");
  const auto create = [&](const fs::path& path) {
    return CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherited, CREATE_ALWAYS, 0, nullptr);
  };
  const HANDLE out = create(outPath);
  const HANDLE err = create(errPath);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = err;
  std::wstring commandLine = L"\"" + programPath() + L"\" " + arguments;
  PROCESS_INFORMATION process{};
  FinishedCommand finished;
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     folder.wstring().c_str(), &startup, &process) != FALSE) {
    // The test's windows (the probe) go on handling what comes meanwhile.
    if (pumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; })) {
      DWORD code = 0;
      GetExitCodeProcess(process.hProcess, &code);
      finished.status = code;
    } else {
      TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(out);
  CloseHandle(err);
  const auto read = [](const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  finished.out = read(outPath);
  finished.err = read(errPath);
  std::error_code ignored;
  fs::remove(outPath, ignored);
  fs::remove(errPath, ignored);
  return finished;
}

// Lets the program work for a while, handling the test's own windows meanwhile.
void pumpFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  pumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

void clickAt(ScreenPoint at, bool right) {
  SetCursorPos(at.x, at.y);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// Where the probe saw each button go down, in screen pixels.
struct ProbeClick {
  UINT message;
  int x;
  int y;
  friend bool operator==(const ProbeClick&, const ProbeClick&) = default;
};
// What a test that saw too few clicks tells: the window in front, and what reached the probe
// (keys there mean the hotkey was not taken as one).
std::string whatHappened(const TestWindow& probe) {
  wchar_t title[128] = {};
  GetWindowTextW(GetForegroundWindow(), title, 128);
  char utf8[512] = {};
  WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
  std::string text = std::string("; in front: \"") + utf8 + "\"; the probe got messages";
  for (const ReceivedMessage& received : probe.received) {
    text += " " + std::to_string(received.message) + "(" + std::to_string(received.wParam) + ")";
  }
  text += "; modifiers down now:";
  for (const int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN}) {
    if ((GetAsyncKeyState(key) & 0x8000) != 0) text += " " + std::to_string(key);
  }
  return text;
}

std::vector<ProbeClick> clicksOn(const TestWindow& probe) {
  std::vector<ProbeClick> clicks;
  for (const ReceivedMessage& received : probe.received) {
    if (received.message != WM_LBUTTONDOWN && received.message != WM_RBUTTONDOWN) continue;
    const auto x = static_cast<short>(LOWORD(received.lParam));
    const auto y = static_cast<short>(HIWORD(received.lParam));
    clicks.push_back({received.message, kProbeArea.left + x, kProbeArea.top + y});
  }
  return clicks;
}

// Code page 936 text, as the program shows it.
std::wstring wideOfCp936(std::string_view cp936) {
  const int size =
      MultiByteToWideChar(936, 0, cp936.data(), static_cast<int>(cp936.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  MultiByteToWideChar(936, 0, cp936.data(), static_cast<int>(cp936.size()), wide.data(), size);
  return wide;
}

// The drive layout of Wine's mount manager for a drive that stands for a Unix folder
// (IOCTL_MOUNTMGR_DEFINE_UNIX_DRIVE in Wine's include/ddk/mountmgr.h, Wine 8), which winecfg uses.
struct WineUnixDrive {
  ULONG size;
  ULONG type;
  ULONG fsType;
  DWORD serial;
  ULONGLONG unixDevice;
  WCHAR letter;
  USHORT mountPointOffset;
  USHORT deviceOffset;
  USHORT labelOffset;
};
constexpr DWORD kDefineWineUnixDrive =
    CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

// Gives letter to the Unix folder unixFolder, or takes it away (empty), through Wine's mount
// manager; false where there is none (Windows itself).
bool defineWineDrive(wchar_t letter, const std::string& unixFolder) {
  std::string request(sizeof(WineUnixDrive), '\0');
  WineUnixDrive drive{};
  drive.size =
      static_cast<ULONG>(request.size() + (unixFolder.empty() ? 0 : unixFolder.size() + 1));
  drive.type = unixFolder.empty() ? DRIVE_NO_ROOT_DIR : DRIVE_FIXED;
  drive.letter = letter;
  if (!unixFolder.empty()) {
    drive.mountPointOffset = static_cast<USHORT>(sizeof(WineUnixDrive));
    request += unixFolder;
    request += '\0';
  }
  std::memcpy(request.data(), &drive, sizeof drive);
  const HANDLE manager =
      CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (manager == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  const BOOL done =
      DeviceIoControl(manager, kDefineWineUnixDrive, request.data(),
                      static_cast<DWORD>(request.size()), nullptr, 0, &returned, nullptr);
  CloseHandle(manager);
  return done != FALSE;
}

// Wine's Unix path of a folder; empty on Windows itself.
std::string unixPathOf(const fs::path& folder) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  if (unixFileName == nullptr) return {};
  char* path = unixFileName(folder.wstring().c_str());
  if (path == nullptr) return {};
  std::string unixPath = path;
  HeapFree(GetProcessHeap(), 0, path);
  return unixPath;
}

// A free drive letter that stands for a folder, as `subst Q: folder` makes one (DefineDosDeviceW),
// while it lives. Wine's file system reaches drives only through the links of its prefix, so a
// DefineDosDeviceW drive leads nowhere there; under Wine the drive is made as winecfg makes one,
// through Wine's mount manager.
class DriveForFolder {
 public:
  explicit DriveForFolder(const fs::path& folder) {
    const DWORD used = GetLogicalDrives();
    for (wchar_t letter = L'Q'; letter <= L'Y' && letter_ == 0; ++letter) {
      if ((used & (1u << (letter - L'A'))) == 0) letter_ = letter;
    }
    if (letter_ == 0) return;
    if (DefineDosDeviceW(0, device().c_str(), folder.wstring().c_str()) != FALSE) {
      if (reachable()) {
        made_ = Made::Subst;
        return;
      }
      DefineDosDeviceW(DDD_REMOVE_DEFINITION, device().c_str(), nullptr);
    }
    const std::string unixFolder = unixPathOf(folder);
    if (!unixFolder.empty() && defineWineDrive(letter_, unixFolder)) {
      made_ = Made::Wine;
      if (!reachable()) {
        defineWineDrive(letter_, {});
        made_ = Made::None;
      }
    }
  }
  ~DriveForFolder() {
    if (made_ == Made::Subst) DefineDosDeviceW(DDD_REMOVE_DEFINITION, device().c_str(), nullptr);
    if (made_ == Made::Wine) defineWineDrive(letter_, {});
  }
  DriveForFolder(const DriveForFolder&) = delete;
  DriveForFolder& operator=(const DriveForFolder&) = delete;

  // The drive's root, Q:\ say; empty when no drive could be made.
  fs::path root() const { return made_ == Made::None ? fs::path() : fs::path(device() + L"\\"); }

 private:
  enum class Made { None, Subst, Wine };

  std::wstring device() const { return std::wstring{letter_, L':'}; }
  bool reachable() const {
    return GetFileAttributesW((device() + L"\\hotkey.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  wchar_t letter_ = 0;
  Made made_ = Made::None;
};

TEST(WindowsProgram, ListFileBytesComeBackOnClose) {
  ProgramRun program("3|F5|10|20|" + kRight + "|\r\n\r\n4|||||");
  ASSERT_NE(program.main(), nullptr) << "quintrel.exe showed no main window";
  EXPECT_EQ(program.closeAndRead(), "3|F5|10|20|" + kRight + "|\r\n2|||||\r\n4|||||\r\n");
}

TEST(WindowsProgram, PressedHotkeyClicksItsRowsOnTheProbeAndPutsTheCursorBack) {
  TestWindow probe(TestWindow::Focus::Take, kProbeArea);
  ASSERT_NE(probe.handle(), nullptr);
  ProgramRun program("1|Ctrl + F7|150|150|" + kLeft + "|\r\n2|Alt + F8|160|160|" + kLeft +
                     "|\r\n3|Ctrl + F7|250|200|" + kRight + "|\r\n");
  ASSERT_NE(program.main(), nullptr);
  // Another program holds Alt+F8: the apply names it in a box, and the other hotkeys still play.
  ASSERT_NE(RegisterHotKey(probe.handle(), 1, MOD_ALT, VK_F8), FALSE);
  program.press(win32::kApplyButtonId);
  const HWND box = program.waitForWindow(kMessageTitle);
  ASSERT_NE(box, nullptr) << "no message names the hotkey that did not register";
  wchar_t text[512] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 512);  // the message box's text
  EXPECT_NE(
      std::wstring(text).find(L"Alt + F8\uFF1A\u5DF2\u88AB\u5176\u4ED6\u7A0B\u5E8F\u5360\u7528"),
      std::wstring::npos);  // Alt + F8：已被其他程序占用
  EXPECT_EQ(std::wstring(text).find(L"Ctrl + F7"), std::wstring::npos);
  program.dismissMessage();
  UnregisterHotKey(probe.handle(), 1);
  // Wine drops keys typed while no window is in front, hotkeys included; right after the box
  // closes there may be none for a moment. And when a window comes to the front Wine sets its
  // modifier keys as the X server has them (up): a Ctrl pressed just before that is let go
  // again, and F7 arrives alone. So the keys wait until the front has settled.
  ASSERT_TRUE(pumpUntil([] { return GetForegroundWindow() != nullptr; }));
  pumpFor(std::chrono::milliseconds(500));

  SetCursorPos(700, 500);
  ULONGLONG firstClickAt = 0;
  probe.onMessage = [&](const ReceivedMessage& received) {
    if (received.message == WM_LBUTTONDOWN && firstClickAt == 0) firstClickAt = GetTickCount64();
  };
  const ULONGLONG pressedAt = GetTickCount64();
  sendKeys({{VK_CONTROL, false}, {VK_F7, false}, {VK_F7, true}, {VK_CONTROL, true}});
  ASSERT_TRUE(pumpUntil([&] { return clicksOn(probe).size() >= 2; }))
      << "the probe saw " << clicksOn(probe).size() << " clicks" << whatHappened(probe)
      << (RegisterHotKey(probe.handle(), 2, MOD_CONTROL, VK_F7) != FALSE
              ? "; quintrel no longer holds Ctrl+F7"
              : "; quintrel still holds Ctrl+F7");
  // A figure for the record, not a verdict: Wine's own delays dominate it.
  RecordProperty("hotkey_to_first_click_ms", std::to_string(firstClickAt - pressedAt));
  std::printf("hotkey to first click under Wine: %llu ms\n", firstClickAt - pressedAt);
  EXPECT_EQ(clicksOn(probe),
            (std::vector<ProbeClick>{{WM_LBUTTONDOWN, 150, 150}, {WM_RBUTTONDOWN, 250, 200}}));
  EXPECT_TRUE(pumpUntil([] {
    POINT cursor{};
    GetCursorPos(&cursor);
    return cursor.x == 700 && cursor.y == 500;
  })) << "the cursor did not come back";
  program.closeAndRead();
}

// A list saved as UTF-8 by Notepad: its click kinds read right (a row of another kind would not
// click), and the close writes it back as UTF-8.
TEST(WindowsProgram, Utf8ListPlaysItsRowsAndStaysUtf8) {
  TestWindow probe(TestWindow::Focus::Take, kProbeArea);
  ASSERT_NE(probe.handle(), nullptr);
  const std::string list = "1|Ctrl + F7|150|150|左键单击|\r\n3|Ctrl + F7|250|200|右键单击|\r\n";
  ProgramRun program(list);
  ASSERT_NE(program.main(), nullptr);
  program.press(win32::kApplyButtonId);
  pumpFor(std::chrono::milliseconds(500));
  sendKeys({{VK_CONTROL, false}, {VK_F7, false}, {VK_F7, true}, {VK_CONTROL, true}});
  ASSERT_TRUE(pumpUntil([&] { return clicksOn(probe).size() >= 2; }))
      << "the probe saw " << clicksOn(probe).size() << " clicks" << whatHappened(probe);
  EXPECT_EQ(clicksOn(probe),
            (std::vector<ProbeClick>{{WM_LBUTTONDOWN, 150, 150}, {WM_RBUTTONDOWN, 250, 200}}));
  pumpFor(std::chrono::milliseconds(300));  // the wait after the last click
  EXPECT_EQ(program.closeAndRead(), list);
}

TEST(WindowsProgram, ClicksWaitForTheHeldCtrlAndReachTheProbeWithoutIt) {
  TestWindow probe(TestWindow::Focus::Take, kProbeArea);
  ASSERT_NE(probe.handle(), nullptr);
  ProgramRun program("1|Ctrl + F7|150|150|" + kLeft + "|\r\n2|Ctrl + F7|250|200|" + kLeft +
                     "|\r\n");
  ASSERT_NE(program.main(), nullptr);
  program.press(win32::kApplyButtonId);
  pumpFor(std::chrono::milliseconds(500));

  // The user lets go of Ctrl only some time after F7.
  sendKeys({{VK_CONTROL, false}, {VK_F7, false}, {VK_F7, true}});
  pumpFor(std::chrono::milliseconds(400));
  const std::size_t clicksWhileHeld = clicksOn(probe).size();
  sendKeys({{VK_CONTROL, true}});
  EXPECT_EQ(clicksWhileHeld, 0u) << "a click came while Ctrl was held";
  ASSERT_TRUE(pumpUntil([&] { return clicksOn(probe).size() >= 2; }))
      << "the probe saw " << clicksOn(probe).size() << " clicks" << whatHappened(probe);
  for (const ReceivedMessage& received : probe.received) {
    if (received.message == WM_LBUTTONDOWN) {
      EXPECT_EQ(received.wParam & MK_CONTROL, 0u) << "a Ctrl-click";
    }
  }
  program.closeAndRead();
}

// `quintrel.exe --play TEXT` in the folder of a running quintrel.exe plays the hotkey there as a
// press does, and ends with 0 once the group has played; a text that is no hotkey there ends with 1
// and says so on the standard error.
TEST(WindowsProgram, PlayCommandClicksTheRowsOfTheRunningProgramsHotkey) {
  TestWindow probe(TestWindow::Focus::Take, kProbeArea);
  ASSERT_NE(probe.handle(), nullptr);
  ProgramRun program("1|Ctrl + F7|150|150|" + kLeft + "|\r\n2|Ctrl + F7|250|200|" + kRight +
                     "|\r\n");
  ASSERT_NE(program.main(), nullptr);
  program.press(win32::kApplyButtonId);
  pumpFor(std::chrono::milliseconds(500));
  SetCursorPos(700, 500);

  const FinishedCommand played = runCommand(program.folder(), L"--play \"ctrl+f7\"");
  EXPECT_EQ(played.status, 0u);
  EXPECT_EQ(played.err, "");
  ASSERT_TRUE(pumpUntil([&] { return clicksOn(probe).size() >= 2; }))
      << "the probe saw " << clicksOn(probe).size() << " clicks" << whatHappened(probe);
  EXPECT_EQ(clicksOn(probe),
            (std::vector<ProbeClick>{{WM_LBUTTONDOWN, 150, 150}, {WM_RBUTTONDOWN, 250, 200}}));

  const FinishedCommand unknown = runCommand(program.folder(), L"--play \"Ctrl + F9\"");
  EXPECT_EQ(unknown.status, 1u);
  EXPECT_NE(unknown.err.find("\"Ctrl + F9\" is no hotkey of the list applied in"),
            std::string::npos)
      << unknown.err;
  EXPECT_EQ(clicksOn(probe).size(), 2u);
  program.closeAndRead();
}

// Without a running quintrel.exe for the folder, --play ends with 1 and one line that says so, and
// takes the folder for no program; --version answers on the standard output.
TEST(WindowsProgram, PlayCommandWithoutARunningProgramEndsWithOne) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const fs::path folder =
      fs::path(temp) / ("quintrel-e2e-empty-" + std::to_string(GetTickCount64()));
  fs::create_directories(folder);
  const FinishedCommand play = runCommand(folder, L"--play \"Ctrl + F7\"");
  EXPECT_EQ(play.status, 1u);
  EXPECT_EQ(play.err.rfind("quintrel: no quintrel runs for ", 0), 0u) << play.err;
  EXPECT_EQ(play.err.find("\r\n"), play.err.size() - 2) << "not one line: " << play.err;
  EXPECT_TRUE(fs::is_empty(folder));

  const FinishedCommand version = runCommand(folder, L"--version");
  EXPECT_EQ(version.status, 0u);
  EXPECT_EQ(version.out, "quintrel 2.0\r\n");
  EXPECT_EQ(runCommand(folder, L"--bogus").status, 2u);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

TEST(WindowsProgram, RecordedClicksOnTheProbeBecomeRows) {
  TestWindow probe(TestWindow::Focus::Never, kProbeArea);
  ASSERT_NE(probe.handle(), nullptr);
  ProgramRun program("");
  ASSERT_NE(program.main(), nullptr);
  program.press(win32::kRecordOnButtonId);
  program.dismissMessage();
  pumpFor(std::chrono::milliseconds(500));  // the hook goes in once the message box has closed
  clickAt({150, 150}, false);
  clickAt({250, 200}, true);
  ASSERT_TRUE(pumpUntil([&] { return clicksOn(probe).size() >= 2; }));
  program.press(win32::kRecordOffButtonId);
  program.dismissMessage();
  clickAt({160, 160}, false);  // after recording: not recorded
  SendMessageW(program.control(win32::kAddRowsButtonId), BM_CLICK, 0, 0);
  EXPECT_EQ(program.closeAndRead(), "1||150|150|" + kLeft + "|\r\n2||250|200|" + kRight + "|\r\n");
}

TEST(WindowsProgram, KeyCombinationInTheTopEntryBoxAddsARow) {
  ProgramRun program("");
  ASSERT_NE(program.main(), nullptr);
  RECT box{};
  GetWindowRect(program.control(win32::kHotkeyBox1Id), &box);
  clickAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2}, false);
  pumpUntil([&] { return GetForegroundWindow() == program.main(); });
  sendKeys({{VK_CONTROL, false}, {'B', false}, {'B', true}, {VK_CONTROL, true}});
  wchar_t text[64] = {};
  pumpUntil([&] {
    // WM_GETTEXT: GetWindowText does not ask a window of another process for its text.
    SendMessageW(program.control(win32::kHotkeyBox1Id), WM_GETTEXT, 64,
                 reinterpret_cast<LPARAM>(text));
    return std::wstring(text) == L"Ctrl + B";
  });
  EXPECT_EQ(std::wstring(text), L"Ctrl + B");
  EXPECT_EQ(program.closeAndRead(), "1|Ctrl + B|||" + kLeft + "|\r\n");
}

TEST(WindowsProgram, LaterStartInTheSameFolderShowsTheRunningWindowAndEnds) {
  const std::string unsaved = "7|F7|1|2|x";  // a save would end it with "|\r\n"
  ProgramRun first(unsaved);
  ASSERT_NE(first.main(), nullptr);
  ShowWindow(first.main(), SW_MINIMIZE);
  ASSERT_TRUE(pumpUntil([&] { return IsIconic(first.main()) != FALSE; }));
  TestWindow inFront(TestWindow::Focus::Take);
  ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == inFront.handle(); }));

  ProgramRun later(ProgramRun::InFolderOf{first});
  EXPECT_EQ(later.waitForExit(), 0u);
  EXPECT_EQ(later.main(), nullptr);
  EXPECT_EQ(first.listFile(), unsaved);
  EXPECT_TRUE(pumpUntil([&] { return IsIconic(first.main()) == FALSE; }))
      << "the running window was not restored";
  EXPECT_TRUE(pumpUntil([&] { return GetForegroundWindow() == first.main(); }))
      << "the running window did not come to the front";

  ProgramRun elsewhere("");
  EXPECT_NE(elsewhere.main(), nullptr) << "a program in another folder did not start";
  elsewhere.closeAndRead();
  EXPECT_EQ(first.closeAndRead(), unsaved + "|\r\n");
}

// What counts is the file, not the path to it: later starts through a drive letter that stands for
// the folder (as subst makes one), through the folder's path in other case and through its 8.3
// short name all show the running program's window and end without touching the file.
TEST(WindowsProgram, LaterStartsThroughOtherPathsToTheFileShowTheRunningWindow) {
  const std::string unsaved = "7|F7|1|2|x";  // a save would end it with "|\r\n"
  // Made before the first start: Wine names a file by the innermost drive that holds it, and each
  // program learns the drives once.
  std::optional<DriveForFolder> drive;
  ProgramRun first(unsaved, [&](const fs::path& folder) { drive.emplace(folder); });
  ASSERT_NE(first.main(), nullptr);
  ASSERT_FALSE(drive->root().empty()) << "no drive letter could be made for the folder";

  std::wstring upper = first.folder().wstring();
  CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
  wchar_t shortName[MAX_PATH] = {};
  const DWORD shortLength =
      GetShortPathNameW(first.folder().wstring().c_str(), shortName, MAX_PATH);
  ASSERT_TRUE(shortLength > 0 && shortLength < MAX_PATH);
  ASSERT_NE(fs::path(shortName), first.folder()) << "the folder has no short name";

  for (const fs::path& through : {drive->root(), fs::path(upper), fs::path(shortName)}) {
    SCOPED_TRACE(through.string());
    ShowWindow(first.main(), SW_MINIMIZE);
    ASSERT_TRUE(pumpUntil([&] { return IsIconic(first.main()) != FALSE; }));
    ProgramRun later(ProgramRun::InFolderOf{first, through});
    EXPECT_EQ(later.waitForExit(), 0u) << "the later start opened the file a second time";
    EXPECT_TRUE(pumpUntil([&] { return IsIconic(first.main()) == FALSE; }))
        << "the running window was not restored";
    EXPECT_EQ(first.listFile(), unsaved);
  }
  EXPECT_EQ(first.closeAndRead(), unsaved + "|\r\n");
}

// A running program that answers nothing (here: its window's thread is stopped) keeps its file: a
// later start waits five seconds for it, says why nothing opens in a message box, and ends with 1
// without touching the file.
TEST(WindowsProgram, HungProgramKeepsItsFileAndTheLaterStartSaysSo) {
  const std::string unsaved = "7|F7|1|2|x";
  ProgramRun hung(unsaved);
  ASSERT_NE(hung.main(), nullptr);
  ASSERT_TRUE(hung.suspend());

  ProgramRun later(ProgramRun::InFolderOf{hung});
  const HWND box = later.waitForWindow(kMessageTitle);
  EXPECT_NE(box, nullptr) << "the later start did not say why it does not open";
  if (box != nullptr) {
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);  // the message box's text
    EXPECT_EQ(std::wstring(text), wideOfCp936(texts::kListFileHeldByHungProgram));
    EXPECT_EQ(later.main(), nullptr);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  EXPECT_EQ(later.waitForExit(), 1u);
  EXPECT_EQ(hung.listFile(), unsaved);

  hung.resume();
  EXPECT_EQ(hung.closeAndRead(), unsaved + "|\r\n");
}

TEST(WindowsProgram, TerminatedProgramDoesNotBlockTheNextStart) {
  ProgramRun crashed("");
  ASSERT_NE(crashed.main(), nullptr);
  crashed.terminate();

  ProgramRun next(ProgramRun::InFolderOf{crashed});
  ASSERT_NE(next.waitForMain(), nullptr) << "the ended program's mutex kept the next one out";
  ProgramRun later(ProgramRun::InFolderOf{crashed});
  EXPECT_EQ(later.waitForExit(), 0u);
  next.closeAndRead();
}

TEST(WindowsProgram, DoubleClickedCellIsEditedInPlaceAtTheDisplaysDpi) {
  ProgramRun program("1|F5|10|20|" + kLeft + "|\r\n");
  ASSERT_NE(program.main(), nullptr);
  RECT client{};
  GetClientRect(program.main(), &client);
  EXPECT_EQ(client.right, px(640));
  EXPECT_EQ(client.bottom, px(429));

  // The first row lies under the header; its "x" cell is the third column, after 50 + 150 pixels.
  const HWND list = program.control(win32::kListViewId);
  const HWND header = FindWindowExW(list, nullptr, WC_HEADERW, nullptr);
  ASSERT_NE(header, nullptr);
  RECT headerRect{};
  GetWindowRect(header, &headerRect);
  POINT origin{0, 0};
  ClientToScreen(list, &origin);
  const ScreenPoint inCell{origin.x + px(225), headerRect.bottom + px(6)};
  clickAt(inCell, false);
  clickAt(inCell, false);
  const HWND editor = GetDlgItem(list, win32::kNumberEditorId);
  ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(editor) != FALSE; })) << "no editor opened";
  RECT placed{};
  GetWindowRect(editor, &placed);
  EXPECT_EQ(placed.left, origin.x + px(200));
  EXPECT_EQ(placed.right, origin.x + px(250));
  EXPECT_EQ(placed.top, headerRect.bottom);
  EXPECT_GE(placed.bottom - placed.top, px(12));

  // Typed over the cell's text, which the editor shows selected; Enter stores it.
  sendKeys({{'4', false},
            {'4', true},
            {'2', false},
            {'2', true},
            {VK_RETURN, false},
            {VK_RETURN, true}});
  EXPECT_TRUE(pumpUntil([&] { return IsWindowVisible(editor) == FALSE; }));
  EXPECT_EQ(program.closeAndRead(), "1|F5|42|20|" + kLeft + "|\r\n");
}

}  // namespace
}  // namespace quintrel::test
