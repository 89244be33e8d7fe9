// UTF-8 sequences: their boundaries, for the converters between code page 936 and UTF-8, and their
// validity, for telling a UTF-8 list file from a code page 936 one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quintrel {

// Length of the UTF-8 sequence that starts at text[pos], by its lead byte alone (1 for a byte
// that starts none), cut at the end of the text. A converter that meets a bad sequence replaces
// it and goes on after this many bytes.
constexpr std::size_t utf8LengthAt(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return pos + length <= text.size() ? length : text.size() - pos;
}

// Decodes the well-formed UTF-8 sequence at text[pos] into codePoint and returns its length; 0
// when none starts there (a stray continuation byte, an overlong form, a surrogate, a code point
// past U+10FFFF, a sequence cut short).
std::size_t decodeUtf8At(std::string_view text, std::size_t pos, char32_t& codePoint);

// text with each byte that starts no well-formed sequence replaced by U+FFFD; replaced tells
// whether there was any.
std::string wellFormedUtf8(std::string_view text, bool& replaced);

// Checks bytes fed piece by piece (a sequence may be cut between two pieces) for well-formed
// UTF-8, by the same rules as decodeUtf8At.
class Utf8Validator {
 public:
  void feed(std::string_view bytes);
  // Everything fed so far is well-formed UTF-8 and ends where a sequence ends.
  bool valid() const { return !broken_ && pending_ == 0; }
  // Some byte fed so far was invalid: valid() can never become true again.
  bool broken() const { return broken_; }
  // Some byte fed so far was not ASCII.
  bool sawNonAscii() const { return nonAscii_; }

 private:
  int pending_ = 0;  // continuation bytes still expected
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;  // the range the next continuation byte must be in
  bool broken_ = false;
  bool nonAscii_ = false;
};

}  // namespace quintrel
