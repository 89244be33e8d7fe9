// UTF-8 validity, UTF-16 conversion and the list file encoding rule.
#include <gtest/gtest.h>

#include <string>

#include "table/list_file_encoding.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace quintrel {
namespace {

using namespace std::string_literals;

TEST(Utf16Test, ConvertsBothWaysInEitherByteOrder) {
  // "1|左" + U+1F600 (a surrogate pair) + CR LF
  const std::string utf8 = "1|\xE5\xB7\xA6\xF0\x9F\x98\x80\r\n";
  const std::string little = "1\0|\0\xE6\x5D\x3D\xD8\x00\xDE\r\0\n\0"s;
  const std::string big = "\0001\0|\x5D\xE6\xD8\x3D\xDE\x00\0\r\0\n"s;
  // Each byte order is checked in both directions against the same UTF-8 text, so a conversion
  // that works one way but not back would fail here; the two strings hold the same code units,
  // each with its bytes swapped.
  for (const auto& [order, bytes] :
       {std::pair{ByteOrder::LittleEndian, little}, std::pair{ByteOrder::BigEndian, big}}) {
    const UnicodeText back = utf16ToUtf8(bytes, order);
    // The invalid cases below expect exact to be false, so true here means the whole input
    // converted with no replacement character.
    EXPECT_TRUE(back.exact);
    EXPECT_EQ(back.bytes, utf8);
    const UnicodeText there = utf8ToUtf16(utf8, order);
    EXPECT_TRUE(there.exact);
    EXPECT_EQ(there.bytes, bytes);
  }
}

TEST(Utf16Test, InvalidUnitsAndBytesBecomeReplacementCharacters) {
  struct Case {
    std::string utf16;  // little endian
    std::string utf8;
  };
  // In the third case the first high surrogate is followed by another high surrogate rather than a
  // low one, so only the first becomes U+FFFD, and the second pairs with the low surrogate to give
  // U+10000.
  const Case cases[] = {{"\x00\xD8"s, "\uFFFD"},  // a high surrogate at the end
                        {"\x00\xDC"
                         "a\0"s,
                         "\uFFFDa"},  // a low surrogate alone
                        {"\x00\xD8\x00\xD8\x00\xDC"s, "\uFFFD\U00010000"},
                        {"a\0b"s, "a\uFFFD"}};  // an odd byte at the end
  for (const Case& c : cases) {
    const UnicodeText text = utf16ToUtf8(c.utf16, ByteOrder::LittleEndian);
    EXPECT_FALSE(text.exact);
    EXPECT_EQ(text.bytes, c.utf8);
  }
  const UnicodeText bad = utf8ToUtf16("a\xFF\xE5\xB7", ByteOrder::LittleEndian);
  EXPECT_FALSE(bad.exact);
  // The three bytes after a become three U+FFFD, each written little endian as FD FF.
  EXPECT_EQ(bad.bytes, "a\0\xFD\xFF\xFD\xFF\xFD\xFF"s);
}

TEST(Utf8Test, ValidatorAgreesWithDecodingAcrossPieces) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {{"", true},
                        {"plain", true},
                        {"\xE5\xB7\xA6\xF0\x9F\x98\x80", true},
                        {"\xC0\xAF", false},          // overlong
                        {"\xE0\x80\xAF", false},      // overlong
                        {"\xED\xA0\x80", false},      // a surrogate
                        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
                        {"\xE5\xB7", false},          // cut short
                        {"\xD7\xF3\xBC\xFC", false},  // 左键 in code page 936
                        {"\x80", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The cut runs from 0 to the full size, so one piece is empty at each end and every split in
    // between is tried; the validator must carry a partial sequence from one feed to the next.
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      Utf8Validator validator;
      validator.feed(std::string_view(c.bytes).substr(0, cut));
      validator.feed(std::string_view(c.bytes).substr(cut));
      EXPECT_EQ(validator.valid(), c.valid);
    }
    bool replaced = false;
    // Only the flag is checked, and it must agree with the validator's verdict on the same bytes.
    wellFormedUtf8(c.bytes, replaced);
    EXPECT_EQ(replaced, !c.valid);
  }
}

TEST(ListFileEncodingTest, MarkOrWellFormedNonAsciiUtf8DecidesElseCodePage936) {
  struct Case {
    std::string bytes;
    ListFileEncoding encoding;
  };
  // A byte order mark decides even when invalid bytes follow it; without one, only well-formed
  // UTF-8 with at least one non-ASCII byte counts as UTF-8, and empty or pure ASCII text stays
  // code page 936.
  const Case cases[] = {
      {"", ListFileEncoding::Cp936},
      {"1|F1|1|2|x|\r\n", ListFileEncoding::Cp936},
      {"1|F1|1|2|\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7|\r\n", ListFileEncoding::Cp936},
      {"1|F1|1|2|\xE5\xB7\xA6|\r\n", ListFileEncoding::Utf8},
      {"\xEF\xBB\xBF", ListFileEncoding::Utf8WithMark},
      {"\xEF\xBB\xBF\xFF", ListFileEncoding::Utf8WithMark},
      {"\xFF\xFE"
       "1\0"s,
       ListFileEncoding::Utf16LittleEndian},
      {"\xFE\xFF\0001"s, ListFileEncoding::Utf16BigEndian},
      // A code page 936 text that happens to be well-formed UTF-8 is read as UTF-8.
      {"\xC3\xA9", ListFileEncoding::Utf8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detectListFileEncoding(c.bytes), c.encoding) << c.bytes;
  }
}

}  // namespace
}  // namespace quintrel
