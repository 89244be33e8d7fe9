#include "ui/win32/single_instance.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app_texts.h"
#include "platform/list_file_identity.h"
#include "ui/win32/win32_dialogs.h"

namespace quintrel::win32 {
namespace {

// How long a later start waits for the running program: it may still be starting, or busy with
// a playback; beyond this it counts as hung.
constexpr ULONGLONG kAnswerTimeMs = 5000;
constexpr DWORD kRetryPauseMs = 100;

// The identity (UTF-8) of the list file of this name in the current folder, as UTF-16.
std::wstring identityOf(std::string_view listFileName) {
  const std::string identity = listFileIdentity(std::filesystem::path(listFileName));
  if (identity.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, identity.data(),
                                       static_cast<int>(identity.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, identity.data(), static_cast<int>(identity.size()), wide.data(),
                      size);
  return wide;
}

// "quintrel-" and 64 bits of FNV-1a over the lower-cased identity: short enough for a mutex's and
// an atom's name, whatever the path's length.
std::wstring keyOf(std::wstring identity) {
  CharLowerBuffW(identity.data(), static_cast<DWORD>(identity.size()));
  std::uint64_t hash = 14695981039346656037ULL;
  for (const wchar_t unit : identity) {
    for (const unsigned byte :
         {static_cast<unsigned>(unit) & 0xFFu, static_cast<unsigned>(unit) >> 8}) {
      hash = (hash ^ byte) * 1099511628211ULL;
    }
  }
  // Spelled out, so that the x86 and the x64 program name the same file alike.
  std::wstring key = L"quintrel-";
  for (int shift = 60; shift >= 0; shift -= 4) key += L"0123456789abcdef"[(hash >> shift) & 0xFu];
  return key;
}

HANDLE atomAsProperty(ATOM atom) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(atom)); }

std::wstring mutexName(const std::wstring& key) { return L"Local\\" + key; }

// The main window of the program that has the list file of key open; null when none shows.
HWND findRunningWindow(const std::wstring& key) {
  const ATOM atom = GlobalFindAtomW(key.c_str());
  if (atom == 0) return nullptr;
  HWND candidate = nullptr;
  while ((candidate = FindWindowExW(nullptr, candidate, kMainWindowClass, nullptr)) != nullptr) {
    if (GetPropW(candidate, kListFileProperty) == atomAsProperty(atom)) return candidate;
  }
  return nullptr;
}

// Whether a program runs for the list file of key: its mutex exists (it is opened, never taken).
bool programRuns(const std::wstring& key) {
  const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, mutexName(key).c_str());
  if (mutex == nullptr) return false;
  CloseHandle(mutex);
  return true;
}

// The outcome of a group that the running program (whose process is running, when known) has
// accepted, posted to the command's window once it has played.
PlayAnswer awaitPlayOutcome(HWND command, HANDLE running) {
  const auto posted = [command]() -> std::optional<PlayAnswer> {
    MSG message;
    if (PeekMessageW(&message, command, playOutcomeMessage(), playOutcomeMessage(), PM_REMOVE) ==
        FALSE) {
      return std::nullopt;
    }
    return playAnswerFromCode(static_cast<std::intptr_t>(message.wParam))
        .value_or(PlayAnswer::NotUnderstood);
  };
  for (;;) {
    if (const auto outcome = posted()) return *outcome;
    const DWORD woke = MsgWaitForMultipleObjects(running != nullptr ? 1 : 0, &running, FALSE,
                                                 INFINITE, QS_POSTMESSAGE);
    // The program ended: its outcome may have come just before.
    if ((woke == WAIT_OBJECT_0 && running != nullptr) || woke == WAIT_FAILED) {
      return posted().value_or(PlayAnswer::Lost);
    }
  }
}

}  // namespace

UINT showRequestMessage() {
  static const UINT message = RegisterWindowMessageW(L"QuintrelShowWindow");
  return message;
}

UINT playOutcomeMessage() {
  static const UINT message = RegisterWindowMessageW(L"QuintrelPlayOutcome");
  return message;
}

PlayAnswer askRunningProgramToPlay(std::string_view listFileName, std::wstring_view text) {
  const std::wstring key = keyOf(identityOf(listFileName));
  const ULONGLONG deadline = GetTickCount64() + kPlayAnswerTimeMs;
  HWND window = nullptr;
  // A program that runs may still be on the way to its window, or just past it.
  while ((window = findRunningWindow(key)) == nullptr) {
    if (!programRuns(key)) return PlayAnswer::NotRunning;
    if (GetTickCount64() >= deadline) return PlayAnswer::NoAnswer;
    Sleep(kRetryPauseMs);
  }
  // The command's own window: the outcome of the group comes to it.
  const HWND command = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  const HANDLE running = OpenProcess(SYNCHRONIZE, FALSE, process);
  COPYDATASTRUCT request{};
  request.dwData = kPlayRequestTag;
  request.cbData = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  request.lpData = const_cast<wchar_t*>(text.data());
  const ULONGLONG now = GetTickCount64();
  DWORD_PTR result = 0;
  PlayAnswer answer = PlayAnswer::NoAnswer;
  if (SendMessageTimeoutW(window, WM_COPYDATA, reinterpret_cast<WPARAM>(command),
                          reinterpret_cast<LPARAM>(&request), SMTO_ABORTIFHUNG,
                          static_cast<UINT>(deadline > now ? deadline - now : 1), &result) == 0) {
    answer = IsWindow(window) != FALSE ? PlayAnswer::NoAnswer : PlayAnswer::Lost;
  } else {
    answer =
        playAnswerFromCode(static_cast<std::intptr_t>(result)).value_or(PlayAnswer::NotUnderstood);
    if (answer == PlayAnswer::Accepted) answer = awaitPlayOutcome(command, running);
  }
  if (running != nullptr) CloseHandle(running);
  if (command != nullptr) DestroyWindow(command);
  return answer;
}

void bringToFront(HWND window) {
  ShowWindow(window, IsIconic(window) != FALSE ? SW_RESTORE : SW_SHOW);
  // While the picture window is open, that is the one the user can use.
  SetForegroundWindow(GetLastActivePopup(window));
}

SingleInstance::SingleInstance(std::string_view listFileName)
    : key_(keyOf(identityOf(listFileName))) {
  mutex_ = CreateMutexW(nullptr, FALSE, mutexName(key_).c_str());
  if (mutex_ == nullptr) return;  // without the mutex the program runs as before, unguarded

  const ULONGLONG deadline = GetTickCount64() + kAnswerTimeMs;
  for (;;) {
    // Abandoned: its owner ended without letting go, so the list file is free.
    const DWORD taken = WaitForSingleObject(mutex_, 0);
    if (taken == WAIT_OBJECT_0 || taken == WAIT_ABANDONED) {
      ownsMutex_ = true;
      return;
    }
    const Answer answer = askRunningProgram(deadline);
    if (answer != Answer::NotReached || GetTickCount64() >= deadline) {
      outcome_ = answer == Answer::Shown ? Outcome::OtherShown : Outcome::OtherSilent;
      return;
    }
    // Not reached: the running program is still starting, or it is ending and the mutex is about
    // to be free. Either way the next round tells.
    Sleep(kRetryPauseMs);
  }
}

SingleInstance::~SingleInstance() {
  if (atom_ != 0) GlobalDeleteAtom(atom_);
  if (ownsMutex_) ReleaseMutex(mutex_);
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

int SingleInstance::endLaterStart() const {
  if (outcome_ == Outcome::OtherShown) return 0;
  Win32Dialogs().showMessage(texts::kListFileHeldByHungProgram, texts::kMessageTitle,
                             MessageIcon::None);
  return 1;
}

void SingleInstance::showOnRequest(HWND window) {
  if (!ownsMutex_ || window == nullptr) return;
  atom_ = GlobalAddAtomW(key_.c_str());
  if (atom_ != 0) SetPropW(window, kListFileProperty, atomAsProperty(atom_));
}

SingleInstance::Answer SingleInstance::askRunningProgram(ULONGLONG deadline) const {
  HWND window = findRunningWindow(key_);
  if (window == nullptr) return Answer::NotReached;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // The running program may take the foreground only when the program in front lets it.
  AllowSetForegroundWindow(process);
  const ULONGLONG now = GetTickCount64();
  const auto waitMs = static_cast<UINT>(deadline > now ? deadline - now : 1);
  DWORD_PTR answer = 0;
  if (SendMessageTimeoutW(window, showRequestMessage(), 0, 0, SMTO_ABORTIFHUNG, waitMs, &answer) ==
      0) {
    return IsWindow(window) != FALSE ? Answer::Silent : Answer::NotReached;
  }
  // A window that is closing answers nothing else; its program ends soon and frees the mutex.
  return answer == static_cast<DWORD_PTR>(kShownAnswer) ? Answer::Shown : Answer::NotReached;
}

}  // namespace quintrel::win32
