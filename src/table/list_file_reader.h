// Filling the hotkey table from a list file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/list_view.h"
#include "platform/text_codec.h"
#include "table/list_file_encoding.h"

namespace quintrel {

struct ListFileLoad {
  enum class Status {
    Loaded,      // the file was read (it may have had no rows)
    Missing,     // there is no such file: the table stays as it was
    Unreadable,  // the file exists but could not be opened or read: nothing was added
  };
  Status status = Status::Loaded;
  std::size_t rowsAdded = 0;
  // A NUL or 0x1A byte ended the file's text before its last byte: the rest was not read, and a
  // save would not write it back.
  bool stoppedAtEndMarker = false;
  std::size_t endMarkerLine = 0;  // the line, counted from 1, on which that byte stood
  // Lines with more fields than the view has columns: the rest of each was dropped.
  std::size_t rowsWithExtraFields = 0;
  ListFileEncoding encoding = ListFileEncoding::Cp936;
  // Some characters of a UTF-8 or UTF-16 file have no code page 936 form or were invalid.
  bool charactersReplaced = false;
  std::error_code error;  // why the file could not be read

  // The table does not hold everything the file held, so a save would lose some of it.
  bool lostText() const {
    return stoppedAtEndMarker || rowsWithExtraFields > 0 || charactersReplaced;
  }
};

// Appends one row per line of text (the bytes of a list file) to view: the new row's column 0 is
// first the decimal text of the row count plus one, then field i of the line goes into column i.
// Fields past the last column are dropped, missing ones leave their cells empty, an empty line
// gives a row with only that provisional number. Redrawing is paused meanwhile.
ListFileLoad loadListText(ListView& view, std::string_view bytes, std::string_view separator);

// The same for the file at path, read as bytes; a missing or unreadable file adds nothing.
ListFileLoad loadListFile(ListView& view, const std::filesystem::path& path,
                          std::string_view separator);

// The same for a file in any encoding of list_file_encoding.h: a UTF-8 or UTF-16 file is turned
// into code page 936 text through codec first; a code page 936 file is read as above.
ListFileLoad loadListFile(ListView& view, const std::filesystem::path& path,
                          std::string_view separator, const TextCodec& codec);

}  // namespace quintrel
