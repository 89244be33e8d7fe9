// UTF-16 as a list file holds it (bytes in either order) and UTF-8, both ways, without the
// system's help: every Unicode code point has a form in both.
#pragma once

#include <string>
#include <string_view>

namespace quintrel {

enum class ByteOrder { LittleEndian, BigEndian };

struct UnicodeText {
  std::string bytes;
  bool exact = true;  // false when something invalid was replaced by U+FFFD
};

// UTF-16 bytes to UTF-8. An unpaired surrogate and an odd byte at the end become U+FFFD.
UnicodeText utf16ToUtf8(std::string_view utf16, ByteOrder order);
// UTF-8 to UTF-16 bytes. Each byte that starts no well-formed sequence becomes U+FFFD.
UnicodeText utf8ToUtf16(std::string_view utf8, ByteOrder order);

}  // namespace quintrel
