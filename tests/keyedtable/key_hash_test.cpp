/*
 * Pins the byte hashes to fixed values. It also checks that the word-fed CRC-32C path matches the
 * portable one, and that 64-bit keys hash as their bytes.
 */
#include "keyedtable/key_hash.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quintrel {
namespace {

TEST(KeyHash, GivesTheKnownValuesOfAbc) {
  // Base 31 over the bytes: 97·961 + 98·31 + 99 = 93217 + 3038 + 99 = 96354.
  EXPECT_EQ(polynomialHash("abc", 3), 96354U);
  EXPECT_EQ(crc32c("abc", 3), 0x562F9CCDU);
  EXPECT_EQ(crc32cPortable("abc", 3), 0x562F9CCDU);
  EXPECT_EQ(hashBytes(HashFamily::Polynomial31, "abc", 3), 96354U);
  EXPECT_EQ(hashBytes(HashFamily::Crc32c, "abc", 3), 0x562F9CCDU);
  EXPECT_EQ(crc32c("", 0), 0U);
}

// The instruction path feeds whole words; every length, split and alignment must give what
// feeding single bytes gives.
TEST(KeyHash, CrcInWordsEqualsCrcByBytes) {
  std::mt19937 random(7);
  std::string bytes(80, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  // Offsets 0 to 7 give every alignment against an 8-byte word, and lengths run up to the buffer's
  // end.
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (std::size_t length = 0; offset + length <= bytes.size(); ++length) {
      ASSERT_EQ(crc32c(bytes.data() + offset, length),
                crc32cPortable(bytes.data() + offset, length))
          << "offset " << offset << " length " << length;
    }
  }
}

TEST(KeyHash, HashesInt64KeysAsTheirLittleEndianBytes) {
  // The top byte 0x81 makes the key negative, so its sign bits must hash as plain bytes too.
  const unsigned char bytes[8] = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x81};
  const auto key = static_cast<std::int64_t>(0x8102030405060708ULL);
  for (HashFamily family : {HashFamily::Polynomial31, HashFamily::Crc32c}) {
    EXPECT_EQ(hashInt64(family, key), hashBytes(family, bytes, 8));
  }
}

}  // namespace
}  // namespace quintrel
