// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the program writes, the save file and each export, written whole or not at all.
#pragma once

#include "io/FileCalls.h"
#include "model/Result.h"

#include <string>
#include <string_view>

namespace quervale {

// Writes the bytes to the path atomically: a temporary file beside the target is synced and
// renamed over it, then the folder is synced, so a failed or interrupted write leaves the old
// file as it was. A symbolic link at the path stays, and the file it leads to is replaced; the
// path is resolved by the kernel as it stands ("link/../name" is beside the link's target). The
// old file keeps its owner, group and permissions; it is replaced only if the user could open
// it for writing, and only if it is a regular file. The error names the reason, in the same
// words for every kind of file.
Status WriteAtomically(const std::string& path, std::string_view bytes);
Status WriteAtomically(const std::string& path, std::string_view bytes, FileCalls& calls);

// Removes the temporaries that a write killed half way left beside the file: only this
// program's, only the user's own, and only those no running write holds, so a second instance
// saving into the same folder keeps its own. Each write does this in its folder too.
void RemoveStaleTemporaries(const std::string& file);

} // namespace quervale
