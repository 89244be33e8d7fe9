// What a list file is, as opposed to the name it is reached by. One hotkey.txt can be reached
// through a symlinked folder, a bind mount or a hard link on Linux, and through a subst or mapped
// drive, an 8.3 short name or another case on Windows; the programs that keep one program per
// list file (and what else is kept per list file) must meet on all of them, or two programs would
// edit the same file and the one closed last would save its stale table over the other's edits.
// Each system realises this in its own file (platform/posix, platform/win32).
#pragma once

#include <filesystem>
#include <string>

namespace quintrel {

// The identity of the list file that listFile (relative to the current folder, or absolute) names,
// as UTF-8: the same string for every name of the same file, another for another file. A file
// that does not exist (yet) is known by its folder's identity and its own name, so that starts in
// the same folder still meet. Meant to be hashed into names, not shown.
//
// Linux: the device and inode of the file, links followed; for a missing file the canonical path
// of its folder and the name. A save replaces the file by a new one (a rename), which has another
// inode: the identity holds for the life of a program that only saves on close, not across saves.
//
// Windows: the file's final path (the folder's, and the name, for a missing file) with the volume
// named by its GUID, lower-cased; where the system gives no GUID form, with the drive letter, and
// where it gives no final path at all, the full path.
std::string listFileIdentity(const std::filesystem::path& listFile);

}  // namespace quintrel
