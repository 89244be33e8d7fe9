// The system's own words for an error, for the messages the program shows.
//
// Messages are code page 936 text, but the system describes its errors in the session's own
// encoding (UTF-8 on most Linux desktops, the ANSI code page on Windows), so each system's
// realisation (platform/posix, platform/win32, chosen by the build) converts them.
#pragma once

#include <string>
#include <system_error>

namespace quintrel {

// What the system says about error, in the session's language, as code page 936 text; each
// character that code page lacks becomes "?". Empty for no error.
std::string systemErrorText(const std::error_code& error);

}  // namespace quintrel
