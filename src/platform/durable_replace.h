// Putting a finished file in place of another so that the change survives a power cut.
//
// A rename alone is not enough: the system may write the new name to the disk before the file's
// bytes, and a power cut in between leaves an empty or partial file under the old name. So the
// bytes are flushed to the disk first, and the rename itself afterwards. Each system realises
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

}  // namespace quintrel
