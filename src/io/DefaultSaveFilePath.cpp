// SPDX-License-Identifier: GPL-3.0-or-later
// The default save-file path and the test for a folder the program may write.
#include "io/DefaultSaveFilePath.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace quervale {

bool IsWritableFolder(const std::string& folder) {
    std::error_code ignored;
    // AT_EACCESS asks for the effective user, the one that will open the file.
    return std::filesystem::is_directory(folder, ignored) &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string DefaultSaveFilePath(const std::string& programFolder,
                                const std::vector<std::string>& fallbackFolders) {
    std::string folder = programFolder;
    if (!IsWritableFolder(programFolder)) {
        for (const std::string& fallback : fallbackFolders) {
            if (IsWritableFolder(fallback)) {
                folder = fallback;
                break;
            }
        }
    }
    return (std::filesystem::path(folder) / kSaveFileName).string();
}

} // namespace quervale
