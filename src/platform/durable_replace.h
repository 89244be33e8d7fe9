// Putting a finished file in place of another so that the change survives a power cut.
//
// A rename alone is not enough: the system may write the new name to the disk before the file's
// bytes, and a power cut in between leaves an empty or partial file under the old name. So the
// bytes are flushed to the disk first, and the rename itself afterwards. Before all that, a save
// asks whether the old file may be written at all, and whether another program holds it. Each
// system realises
// these in its own file (platform/posix, platform/win32), chosen by the build.
#pragma once

#include <filesystem>
#include <system_error>

namespace quintrel {

// Makes the bytes written to file reach the disk; the system's reason when they may not have.
std::error_code flushFileToDisk(const std::filesystem::path& file);

// Gives from the name to, replacing the file of that name in one step, and makes the new name
// reach the disk. On failure to is left as it was and from still exists. A replacement refused
// for a moment because another program (a virus scanner, an indexer) holds one of the files is
// tried again for about two seconds before it counts as failed.
std::error_code replaceFileDurably(const std::filesystem::path& from,
                                   const std::filesystem::path& to);

// Whether file (an existing file) may be written, found by opening it for writing and closing it
// again: nothing in it changes. Another program that holds the file without letting others write
// (an editor, a sync client, a virus scanner for a moment) is waited for about two seconds, as a
// replacement is.
enum class WriteAccess { Allowed, Denied, InUse };
struct WriteCheck {
  WriteAccess access = WriteAccess::Allowed;
  std::error_code error;  // the system's reason, when not allowed
};
WriteCheck checkWriteAccess(const std::filesystem::path& file);

// Whether error means that another program holds the file (a sharing violation or a lock).
bool meansFileInUse(const std::error_code& error);

}  // namespace quintrel
