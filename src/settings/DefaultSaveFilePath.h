// Where Save writes until the user names another file.
#pragma once

#include <string>

namespace quervale {

inline constexpr const char* kSaveFileName = "savefile.qvf";

// "savefile.qvf" in the program's folder, where a portable copy keeps its model beside it.
// An installed program usually sits in a folder its user may not write, so then the file
// goes to the user's documents folder instead, and Save works without setting a path first.
// An empty documents folder (no home) leaves the program's folder.
std::string DefaultSaveFilePath(const std::string& programFolder,
                                const std::string& documentsFolder);

// Whether this process may create files in the folder.
bool IsWritableFolder(const std::string& folder);

} // namespace quervale
