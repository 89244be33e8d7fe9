#include "text/utf8.h"

namespace quintrel {
namespace {

// What a lead byte promises: the number of continuation bytes and the range of the first one
// (narrower than 80..BF where a wider range would allow overlong forms, surrogates or code
// points past U+10FFFF). continuations < 0: no sequence starts with this byte.
struct LeadRule {
  int continuations;
  unsigned char low;
  unsigned char high;
};

constexpr LeadRule ruleFor(unsigned char lead) {
  if (lead < 0x80) return {0, 0x80, 0xBF};
  if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
  if (lead == 0xE0) return {2, 0xA0, 0xBF};
  if (lead == 0xED) return {2, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
  if (lead == 0xF0) return {3, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
  if (lead == 0xF4) return {3, 0x80, 0x8F};
  return {-1, 0, 0};
}

}  // namespace

std::size_t decodeUtf8At(std::string_view text, std::size_t pos, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const LeadRule rule = ruleFor(lead);
  if (rule.continuations < 0) return 0;
  const auto length = static_cast<std::size_t>(rule.continuations) + 1;
  if (text.size() - pos < length) return 0;
  static constexpr unsigned char kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
  char32_t value = lead & kLeadBits[rule.continuations];
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    const unsigned char low = i == 1 ? rule.low : 0x80;
    const unsigned char high = i == 1 ? rule.high : 0xBF;
    if (byte < low || byte > high) return 0;
    value = (value << 6) | (byte & 0x3F);
  }
  codePoint = value;
  return length;
}

std::string wellFormedUtf8(std::string_view text, bool& replaced) {
  replaced = false;
  std::string result;
  result.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t ignored = 0;
    const std::size_t length = decodeUtf8At(text, pos, ignored);
    if (length == 0) {
      result += "\xEF\xBF\xBD";
      replaced = true;
      ++pos;
    } else {
      result.append(text.substr(pos, length));
      pos += length;
    }
  }
  return result;
}

void Utf8Validator::feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (broken_) return;
    const auto byte = static_cast<unsigned char>(c);
    if (pending_ > 0) {
      if (byte < low_ || byte > high_) {
        broken_ = true;
        return;
      }
      low_ = 0x80;
      high_ = 0xBF;
      --pending_;
      continue;
    }
    if (byte < 0x80) continue;
    nonAscii_ = true;
    const LeadRule rule = ruleFor(byte);
    if (rule.continuations < 0) {
      broken_ = true;
      return;
    }
    pending_ = rule.continuations;
    low_ = rule.low;
    high_ = rule.high;
  }
}

}  // namespace quintrel
