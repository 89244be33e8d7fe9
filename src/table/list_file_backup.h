// Keeping the original of a list file that the table could not hold whole, before a save
// replaces it.
//
// The copy lies beside the list as "<name>.original.txt" ("hotkey.original.txt"): ending in
// ".txt", a double click opens it in the user's editor. An existing file is never overwritten: when
// the name is taken, "<name>.original-2.txt", "-3", ... is used instead.
#pragma once

#include <filesystem>
#include <system_error>

namespace quintrel {

// The first backup name for list that no file has yet.
std::filesystem::path freeBackupName(const std::filesystem::path& list);

// The first name in folder of the kind "<list's stem>.<tag>.txt", "<stem>.<tag>-2.txt", ... that
// no file has yet ("hotkey.unsaved.txt"); empty when a hundred are taken.
std::filesystem::path freeTaggedName(const std::filesystem::path& folder,
                                     const std::filesystem::path& list, const char* tag);

// Copies list to the first free backup name and sets copy to that name. On failure nothing is
// left behind and the system's reason is returned.
std::error_code copyToBackup(const std::filesystem::path& list, std::filesystem::path& copy);

}  // namespace quintrel
