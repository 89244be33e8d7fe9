// Feeds arbitrary bytes to the list file reader, then writes the table back and reads it again.
//
// Checked besides "no crash, no sanitizer report":
//  - every line split at "|" and joined again gives the line back (the trailing separator aside);
//  - a table written and read again holds the same cells, as long as no cell holds a "|" or a
//    line break and no cell ends in a lead byte (those are the known ways a cell changes shape);
//  - the encoding rule, UTF-8 validity and UTF-16 conversion agree with one another: valid UTF-8
//    goes to UTF-16 and back unchanged, UTF-16 (of whole units) that converts exactly goes back to
//    the same bytes, and a UTF-8 or UTF-16 list file read into a table and written in its encoding
//    reads back as the same table.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/iconv/iconv_text_codec.h"
#include "table/hotkey_columns.h"
#include "table/list_file_encoding.h"
#include "table/list_file_lines.h"
#include "table/list_file_reader.h"
#include "table/list_file_writer.h"
#include "table/memory_list_view.h"
#include "text/cp936.h"
#include "text/split.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace {

using quintrel::ListView;
using quintrel::MemoryListView;

void check(bool condition) {
  if (!condition) std::abort();
}

// True when separator ends text at a character boundary of text.
bool endsWithSeparatorAtBoundary(std::string_view text, std::string_view separator) {
  std::size_t pos = 0;
  std::size_t lastEnd = std::string_view::npos;
  while (pos < text.size()) {
    if (text.substr(pos, separator.size()) == separator) {
      pos += separator.size();
      lastEnd = pos;
    } else {
      pos += quintrel::charLengthAt(text, pos);
    }
  }
  return lastEnd == text.size();
}

void checkSplitRejoins(std::string_view line) {
  std::string joined;
  bool first = true;
  quintrel::forEachPiece(line, "|", [&](std::string_view piece) {
    if (!first) joined += '|';
    joined += piece;
    first = false;
  });
  if (endsWithSeparatorAtBoundary(line, "|")) joined += '|';
  check(joined == line);
}

// A cell that keeps its shape through a save and a load.
bool stableCell(std::string_view cell) {
  std::size_t pos = 0;
  while (pos < cell.size()) {
    const char c = cell[pos];
    const std::size_t length = quintrel::charLengthAt(cell, pos);
    if (length == 1 && (c == '|' || c == '\n' || c == 0 || c == 0x1A)) return false;
    if (length == 1 && quintrel::isLeadByte(static_cast<unsigned char>(c))) return false;
    if (length == 2 && (cell[pos + 1] == 0 || cell[pos + 1] == 0x1A)) return false;
    pos += length;
  }
  return true;
}

using Table = std::vector<std::string>;

Table cellsOf(const ListView& view) {
  Table cells;
  for (int row = 0; row < view.GetCount(); ++row) {
    for (int column = 0; column < view.GetColCount(); ++column) {
      cells.push_back(view.GetCaption(row, column));
    }
  }
  return cells;
}

void checkUnicodeRoundTrips(std::string_view bytes) {
  quintrel::Utf8Validator validator;
  validator.feed(bytes.substr(0, bytes.size() / 2));
  validator.feed(bytes.substr(bytes.size() / 2));
  bool replaced = false;
  const std::string wellFormed = quintrel::wellFormedUtf8(bytes, replaced);
  check(validator.valid() == !replaced);
  check(!replaced || wellFormed != bytes);

  for (const auto order : {quintrel::ByteOrder::LittleEndian, quintrel::ByteOrder::BigEndian}) {
    const quintrel::UnicodeText utf16 = quintrel::utf8ToUtf16(bytes, order);
    check(utf16.exact == validator.valid());
    const quintrel::UnicodeText back = quintrel::utf16ToUtf8(utf16.bytes, order);
    check(back.exact);
    check(back.bytes == wellFormed);

    const quintrel::UnicodeText fromUtf16 = quintrel::utf16ToUtf8(bytes, order);
    if (fromUtf16.exact) check(quintrel::utf8ToUtf16(fromUtf16.bytes, order).bytes == bytes);
  }
}

// Whatever the bytes' encoding, the table read from them, written in that encoding and read
// again, is the same table, where its cells keep their shape.
void checkEncodedFileRoundTrip(const MemoryListView& view, quintrel::ListFileEncoding encoding,
                               const quintrel::TextCodec& codec) {
  std::vector<int> columnMap;
  quintrel::mapHeaderColumns(view, quintrel::kListHeader, "|", columnMap);
  const quintrel::ListFileEncoder encoder(encoding, codec);
  const std::string written = std::string(quintrel::byteOrderMark(encoding)) +
                              encoder.encode(quintrel::listText(view, columnMap, "|", ""));
  // The encoding is kept, but for a table that became pure ASCII: that is written as it is.
  const quintrel::ListFileEncoding again = quintrel::detectListFileEncoding(written);
  check(again == encoding || (encoding == quintrel::ListFileEncoding::Utf8 &&
                              again == quintrel::ListFileEncoding::Cp936));
  const quintrel::DecodedListText decoded = quintrel::decodeListText(written, again, codec);
  MemoryListView reloaded(quintrel::hotkeyColumnCaptions());
  quintrel::loadListText(reloaded, decoded.cp936, "|");
  check(reloaded.GetCount() == view.GetCount());
  bool allStable = true;
  for (const std::string& cell : cellsOf(view)) allStable = allStable && stableCell(cell);
  if (allStable) check(cellsOf(reloaded) == cellsOf(view));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quintrel::IconvTextCodec codec;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  checkUnicodeRoundTrips(bytes);
  const quintrel::ListFileEncoding encoding = quintrel::detectListFileEncoding(bytes);
  if (encoding != quintrel::ListFileEncoding::Cp936) {
    const quintrel::DecodedListText decoded = quintrel::decodeListText(bytes, encoding, codec);
    MemoryListView encoded(quintrel::hotkeyColumnCaptions());
    quintrel::loadListText(encoded, decoded.cp936, "|");
    checkEncodedFileRoundTrip(encoded, encoding, codec);
  }

  quintrel::ListFileLines lines(quintrel::listFileText(bytes));
  std::string_view line;
  while (lines.next(line)) checkSplitRejoins(line);

  MemoryListView view(quintrel::hotkeyColumnCaptions());
  quintrel::loadListText(view, bytes, "|");

  std::vector<int> columnMap;
  quintrel::mapHeaderColumns(view, quintrel::kListHeader, "|", columnMap);
  const std::string written = quintrel::listText(view, columnMap, "|", "");
  MemoryListView reloaded(quintrel::hotkeyColumnCaptions());
  quintrel::loadListText(reloaded, written, "|");
  check(reloaded.GetCount() == view.GetCount());

  bool allStable = true;
  for (int row = 0; row < view.GetCount() && allStable; ++row) {
    for (int column = 0; column < view.GetColCount(); ++column) {
      allStable = allStable && stableCell(view.GetCaption(row, column));
    }
  }
  if (allStable) {
    for (int row = 0; row < view.GetCount(); ++row) {
      for (int column = 0; column < view.GetColCount(); ++column) {
        check(reloaded.GetCaption(row, column) == view.GetCaption(row, column));
      }
    }
  }
  return 0;
}
