// The table's life in the list file: read once while the main window is created, written back
// when the main window closes.
//
// A save that fails never passes silently: the user is told why and chooses between closing
// anyway (the old file kept as it was, the table written aside: hotkey.unsaved.txt beside the
// list, else in the program's state folder, and the user told where) and going back to the window.
// A file that existed but could not be read at start is never overwritten by a save, since the
// table then does not hold what the file holds.
//
// A file that was read but not whole (text after a NUL or Ctrl+Z byte, lines with more than five
// fields, characters code page 936 cannot hold) is kept: it is copied beside the list as it is
// read (else before the first save replaces it, and that save fails when it cannot), and the user
// is told the copy's name once, after loading. A file is written back in the encoding it came in.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dialogs.h"
#include "platform/list_view.h"
#include "platform/text_codec.h"
#include "table/atomic_file_writer.h"
#include "table/list_file_reader.h"

namespace quintrel {

class ListFileKeeper {
 public:
  // codec: for list files in UTF-8 or UTF-16; it outlives the keeper.
  ListFileKeeper(std::filesystem::path path, const TextCodec& codec);

  // Appends the file's rows to table.
  void load(ListView& table);
  // What the last load could not put into the table and where the original will be kept, as the
  // message to show (code page 936); empty when the table holds the whole file.
  std::string lossNotice() const;
  // Writes table to the file; true when the window may close.
  bool saveOnClose(const ListView& table, Dialogs& dialogs);

  const ListFileLoad& lastLoad() const { return lastLoad_; }

 private:
  // Copies the file beside it when the table does not hold all of it; the reason it failed.
  std::error_code keepOriginal();
  void tellWhereOriginalWent(Dialogs& dialogs);
  // Writes table where a failed save cannot lose it; the file's path, or empty when no folder
  // took it.
  std::filesystem::path setTableAside(const ListView& table) const;
  // A file name as message text (code page 936).
  std::string nameText(const std::filesystem::path& name) const;

  std::filesystem::path path_;
  const TextCodec& codec_;
  ListFileLoad lastLoad_;
  // Where the original is (or will be) kept; empty while it need not be.
  std::filesystem::path backup_;
  bool backupMade_ = false;
  // The copy's name as the notice said it.
  std::filesystem::path toldBackup_;
};

// The message shown when a save failed (code page 936).
std::string saveFailureMessage(SaveStatus status, const std::error_code& error);

}  // namespace quintrel
