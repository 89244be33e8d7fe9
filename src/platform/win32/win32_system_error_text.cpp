#include "platform/system_error_text.h"

#include <windows.h>

#include <limits>
#include <string_view>

namespace quintrel {
namespace {

constexpr UINT kCodePage936 = 936;

// The system's message for a Windows error code, in the user's language; empty when it has none.
std::wstring systemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring message(buffer != nullptr ? buffer : L"", length);
  LocalFree(buffer);
  return message;
}

// Text of the ANSI code page (what the C library and the A functions return) as UTF-16.
std::wstring wideFromAnsi(std::string_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

// The message as code page 936 text, without the line end and the full stop that end it (the
// program's own text goes on after it); a character the code page lacks becomes "?".
std::string cp936FromWide(std::wstring wide) {
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                           wide.back() == L'.' || wide.back() == L'\x3002')) {
    wide.pop_back();
  }
  if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return {};
  }
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(kCodePage936, 0, wide.data(), size, nullptr, 0, "?", nullptr);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(kCodePage936, 0, wide.data(), size, text.data(), length, "?", nullptr);
  return text;
}

}  // namespace

std::string systemErrorText(const std::error_code& error) {
  if (!error) return {};
  // Windows' own codes have a message in UTF-16; anything else (the C library's errno texts) is
  // ANSI text.
  std::wstring words;
  if (error.category() == std::system_category()) {
    words = systemMessage(static_cast<DWORD>(error.value()));
  }
  if (words.empty()) words = wideFromAnsi(error.message());
  return cp936FromWide(std::move(words));
}

}  // namespace quintrel
