#include "table/list_file_encoding.h"

#include <fstream>

#include "text/utf16.h"
#include "text/utf8.h"

namespace quintrel {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// The encoding its byte-order mark names; Cp936 when head starts with none.
ListFileEncoding encodingByMark(std::string_view head) {
  if (head.starts_with(kUtf8Mark)) return ListFileEncoding::Utf8WithMark;
  if (head.starts_with(kUtf16LittleEndianMark)) return ListFileEncoding::Utf16LittleEndian;
  if (head.starts_with(kUtf16BigEndianMark)) return ListFileEncoding::Utf16BigEndian;
  return ListFileEncoding::Cp936;
}

ListFileEncoding encodingByContent(const Utf8Validator& content) {
  return content.valid() && content.sawNonAscii() ? ListFileEncoding::Utf8
                                                  : ListFileEncoding::Cp936;
}

ByteOrder byteOrderOf(ListFileEncoding encoding) {
  return encoding == ListFileEncoding::Utf16BigEndian ? ByteOrder::BigEndian
                                                      : ByteOrder::LittleEndian;
}

bool isUtf16(ListFileEncoding encoding) {
  return encoding == ListFileEncoding::Utf16LittleEndian ||
         encoding == ListFileEncoding::Utf16BigEndian;
}

}  // namespace

std::string_view byteOrderMark(ListFileEncoding encoding) {
  switch (encoding) {
    case ListFileEncoding::Utf8WithMark:
      return kUtf8Mark;
    case ListFileEncoding::Utf16LittleEndian:
      return kUtf16LittleEndianMark;
    case ListFileEncoding::Utf16BigEndian:
      return kUtf16BigEndianMark;
    case ListFileEncoding::Cp936:
    case ListFileEncoding::Utf8:
      break;
  }
  return {};
}

ListFileEncoding detectListFileEncoding(std::string_view bytes) {
  const ListFileEncoding marked = encodingByMark(bytes);
  if (marked != ListFileEncoding::Cp936) return marked;
  Utf8Validator content;
  content.feed(bytes);
  return encodingByContent(content);
}

ListFileEncoding detectFileEncoding(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ListFileEncoding::Cp936;
  // Text in code page 936 usually shows itself in its first line: the scan stops there.
  constexpr std::size_t kPiece = 64 * 1024;
  std::string piece(kPiece, '\0');
  Utf8Validator content;
  for (bool first = true; in && !content.broken(); first = false) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const std::string_view got(piece.data(), static_cast<std::size_t>(in.gcount()));
    if (first) {
      const ListFileEncoding marked = encodingByMark(got);
      if (marked != ListFileEncoding::Cp936) return marked;
    }
    content.feed(got);
  }
  if (in.bad()) return ListFileEncoding::Cp936;
  return encodingByContent(content);
}

DecodedListText decodeListText(std::string_view bytes, ListFileEncoding encoding,
                               const TextCodec& codec) {
  DecodedListText decoded;
  if (encoding == ListFileEncoding::Cp936) {
    decoded.cp936 = bytes;
    return decoded;
  }
  bytes.remove_prefix(std::min(bytes.size(), byteOrderMark(encoding).size()));
  // A bad sequence is replaced here byte by byte, before the codec could take the separators
  // after it along.
  UnicodeText utf8;
  if (isUtf16(encoding)) {
    utf8 = utf16ToUtf8(bytes, byteOrderOf(encoding));
  } else {
    bool replaced = false;
    utf8.bytes = wellFormedUtf8(bytes, replaced);
    utf8.exact = !replaced;
  }
  ConvertedText cp936 = codec.fromUtf8(utf8.bytes);
  // The way back shows what the table cannot hold, whatever the codec counted as exact.
  decoded.exact = utf8.exact && cp936.exact && codec.toUtf8(cp936.text).text == utf8.bytes;
  decoded.cp936 = std::move(cp936.text);
  return decoded;
}

std::string ListFileEncoder::encode(std::string_view lines) const {
  if (encoding_ == ListFileEncoding::Cp936) return std::string(lines);
  std::string utf8 = codec_.toUtf8(lines).text;
  if (!isUtf16(encoding_)) return utf8;
  return utf8ToUtf16(utf8, byteOrderOf(encoding_)).bytes;
}

}  // namespace quintrel
