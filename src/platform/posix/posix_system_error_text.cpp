#include "platform/system_error_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "text/utf8.h"

namespace quintrel {
namespace {

constexpr char kMissing = '?';

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// text converted from one encoding to another; where a character cannot be converted, "?" and
// the rest after skipLength(text, position) bytes. Nothing when the system has no such converter.
template <class SkipLength>
std::optional<std::string> convert(const char* to, const char* from, std::string_view text,
                                   SkipLength skipLength) {
  const iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char buffer[256];
  std::size_t pos = 0;
  while (pos < text.size()) {
    char* in = const_cast<char*>(text.data() + pos);
    std::size_t inLeft = text.size() - pos;
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t converted = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    pos = text.size() - inLeft;
    if (converted != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    // EILSEQ (no such character) or EINVAL (cut off at the end).
    out += kMissing;
    pos += error == EINVAL ? inLeft : skipLength(text, pos);
  }
  iconv_close(converter);
  return out;
}

std::size_t oneByte(std::string_view, std::size_t) { return 1; }

// The ASCII characters of text, "?" for every other byte: for a system without a converter.
std::string asciiOnly(std::string_view text) {
  std::string out(text);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; },
      kMissing);
  return out;
}

}  // namespace

std::string systemErrorText(const std::error_code& error) {
  if (!error) return {};
  // The C library speaks the language of the session's locale, in its encoding.
  std::string words = error.message();
  if (isAscii(words)) return words;
  const std::string_view codeset = nl_langinfo(CODESET);
  if (codeset != "UTF-8") {
    words = convert("UTF-8", codeset.data(), words, oneByte).value_or(asciiOnly(words));
  }
  return convert("CP936", "UTF-8", words, utf8LengthAt).value_or(asciiOnly(words));
}

}  // namespace quintrel
