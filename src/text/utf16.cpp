#include "text/utf16.h"

#include "text/utf8.h"

namespace quintrel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t codePoint) {
  const auto byte = [&](char32_t value) { out.push_back(static_cast<char>(value)); };
  if (codePoint < 0x80) {
    byte(codePoint);
  } else if (codePoint < 0x800) {
    byte(0xC0 | (codePoint >> 6));
    byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    byte(0xE0 | (codePoint >> 12));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  } else {
    byte(0xF0 | (codePoint >> 18));
    byte(0x80 | ((codePoint >> 12) & 0x3F));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  }
}

void appendUnit(std::string& out, char32_t unit, ByteOrder order) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  if (order == ByteOrder::LittleEndian) {
    out.push_back(low);
    out.push_back(high);
  } else {
    out.push_back(high);
    out.push_back(low);
  }
}

constexpr bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

UnicodeText utf16ToUtf8(std::string_view utf16, ByteOrder order) {
  UnicodeText result;
  result.bytes.reserve(utf16.size() * 3 / 2);
  const std::size_t units = utf16.size() / 2;
  const auto unitAt = [&](std::size_t index) -> char32_t {
    const auto first = static_cast<unsigned char>(utf16[2 * index]);
    const auto second = static_cast<unsigned char>(utf16[2 * index + 1]);
    return order == ByteOrder::LittleEndian ? (char32_t{second} << 8) | first
                                            : (char32_t{first} << 8) | second;
  };
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t unit = unitAt(i);
    if (isHighSurrogate(unit) && i + 1 < units && isLowSurrogate(unitAt(i + 1))) {
      appendUtf8(result.bytes, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
      ++i;
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      appendUtf8(result.bytes, kReplacement);
      result.exact = false;
    } else {
      appendUtf8(result.bytes, unit);
    }
  }
  if (utf16.size() % 2 != 0) {
    appendUtf8(result.bytes, kReplacement);
    result.exact = false;
  }
  return result;
}

UnicodeText utf8ToUtf16(std::string_view utf8, ByteOrder order) {
  UnicodeText result;
  result.bytes.reserve(utf8.size() * 2);
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t codePoint = kReplacement;
    std::size_t length = decodeUtf8At(utf8, pos, codePoint);
    if (length == 0) {
      codePoint = kReplacement;
      result.exact = false;
      length = 1;
    }
    if (codePoint >= 0x10000) {
      appendUnit(result.bytes, 0xD800 + ((codePoint - 0x10000) >> 10), order);
      appendUnit(result.bytes, 0xDC00 + ((codePoint - 0x10000) & 0x3FF), order);
    } else {
      appendUnit(result.bytes, codePoint, order);
    }
    pos += length;
  }
  return result;
}

}  // namespace quintrel
