// SPDX-License-Identifier: GPL-3.0-or-later
// Where Save writes until the user names another file.
#pragma once

#include <string>
#include <vector>

namespace quervale {

inline constexpr const char* kSaveFileName = "savefile.qvf";

// "savefile.qvf" in the program's folder, where a portable copy keeps its model beside it.
// An installed program usually sits in a folder its user may not write, so then the file goes
// to the first of the fallback folders (documents, then home) that can be written, and Save
// works without setting a path first. When none can, the program's folder stays.
std::string DefaultSaveFilePath(const std::string& programFolder,
                                const std::vector<std::string>& fallbackFolders);

// Whether this process may create files in the folder.
bool IsWritableFolder(const std::string& folder);

} // namespace quervale
