// One quintrel per list file. Two programs on the same hotkey.txt would each save their own table
// on close, and the one closed last would write its stale table over the other's edits. So the
// first program of a list file owns a named mutex for its whole life, and a later start in the
// same folder asks that program's main window to come to the front and ends before anything reads
// the file.
//
// The key is the list file's identity (platform/list_file_identity.h: its final path, with the
// volume named by its GUID, lower-cased), hashed: starts that reach the same file through a subst
// or mapped drive, an 8.3 short name or another case meet.
// The mutex lives in the session's Local\ namespace and ends with the process however that ends: a
// crash leaves at most an abandoned mutex, which the next start takes over. The running window is
// found by its class and a window property that holds the key as a global atom.
//
// `quintrel --play TEXT` finds the same window without ever taking the mutex, and sends it the
// text (UTF-16) in WM_COPYDATA, with its own message-only window as wParam. The message's result
// is a PlayAnswer's code: Accepted, replied as soon as the hotkey is found, is followed by the
// playback's outcome, posted to the command's window once the group is done; any other comes
// alone.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "app/play_answer.h"

namespace quintrel::win32 {

// The main window's class, by which a later start finds it.
inline constexpr wchar_t kMainWindowClass[] = L"QuintrelMainWindow";
// The property of the main window that names its list file; removed before the window goes.
inline constexpr wchar_t kListFileProperty[] = L"QuintrelListFile";
// The main window answers the request to show itself with this, once it is in front.
inline constexpr LRESULT kShownAnswer = 0x5157;

// WM_COPYDATA's dwData for a request to play.
inline constexpr ULONG_PTR kPlayRequestTag = 0x51504C59;

// The message a later start sends to the main window of its list file.
UINT showRequestMessage();
// The message that brings the outcome of a play to the command's window: the code in wParam.
UINT playOutcomeMessage();
// `quintrel --play TEXT`: asks the quintrel that runs for the list file of this name in the
// current folder to play the hotkey text; its last answer, or why there was none.
PlayAnswer askRunningProgramToPlay(std::string_view listFileName, std::wstring_view text);
// Restores window when it is minimized and brings it to the front.
void bringToFront(HWND window);

class SingleInstance {
 public:
  // Claims the list file of this name in the current folder for this program or, when a running
  // quintrel has it, asks that program to show its window. Returns when one of them has happened
  // or when the running program has not answered in time.
  explicit SingleInstance(std::string_view listFileName);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Whether this program may use the list file.
  bool isFirst() const { return outcome_ == Outcome::First; }
  // A later start ends with this status: 0 when the running program showed itself; otherwise the
  // user is told why nothing opens, and it is 1.
  int endLaterStart() const;
  // Marks window as the main window of this list file, for later starts to find.
  void showOnRequest(HWND window);

 private:
  enum class Outcome { First, OtherShown, OtherSilent };
  enum class Answer { Shown, NotReached, Silent };

  Answer askRunningProgram(ULONGLONG deadline) const;

  Outcome outcome_ = Outcome::First;
  std::wstring key_;
  HANDLE mutex_ = nullptr;
  bool ownsMutex_ = false;
  ATOM atom_ = 0;
};

}  // namespace quintrel::win32
