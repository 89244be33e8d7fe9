// The encodings a list file may come in, and the way between each of them and the table's code
// page 936 text.
//
// The program writes code page 936, but users edit the file in other editors, which save UTF-8
// (with or without a byte-order mark) or UTF-16 ("Unicode" in Notepad). A file is taken as:
//  - UTF-8 or UTF-16 when it starts with that encoding's byte-order mark;
//  - UTF-8 when it is well-formed UTF-8 and holds at least one byte that is not ASCII (text in
//    code page 936 with Chinese in it is almost never well-formed UTF-8);
//  - code page 936 otherwise, ASCII included: such a file is read and written byte for byte.
// A file is written back in the encoding it came in, with the same byte-order mark, so that the
// editor the user chose still opens it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/text_codec.h"

namespace quintrel {

enum class ListFileEncoding { Cp936, Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

// The bytes a file of that encoding starts with; empty for code page 936 and UTF-8 without mark.
std::string_view byteOrderMark(ListFileEncoding encoding);

// The encoding of a file that holds bytes.
ListFileEncoding detectListFileEncoding(std::string_view bytes);
// The same for the file at path, read piece by piece; code page 936 when it cannot be read.
ListFileEncoding detectFileEncoding(const std::filesystem::path& path);

struct DecodedListText {
  std::string cp936;
  // false when the code page 936 text does not give back the file's text: a character without a
  // code page 936 form (now "?"), an invalid sequence, a character that maps back to another.
  bool exact = true;
};

// The code page 936 text of a file's bytes (its byte-order mark left out). Line ends are kept as
// they are; code page 936 bytes come back unchanged.
DecodedListText decodeListText(std::string_view bytes, ListFileEncoding encoding,
                               const TextCodec& codec);

// Turns code page 936 list text into a file's bytes, whole lines at a time.
class ListFileEncoder {
 public:
  ListFileEncoder(ListFileEncoding encoding, const TextCodec& codec)
      : encoding_(encoding), codec_(codec) {}

  ListFileEncoding encoding() const { return encoding_; }
  // The bytes of lines (without the byte-order mark).
  std::string encode(std::string_view lines) const;

 private:
  ListFileEncoding encoding_;
  const TextCodec& codec_;
};

}  // namespace quintrel
