// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a model as a save file: one value per line, CR LF after every line.
#pragma once

#include "io/FileCalls.h"
#include "model/Model.h"
#include "model/Result.h"

#include <string>

namespace quervale {

// The exact bytes of the save file for this model. A scale text the view refused is written as
// the scale in force.
std::string SaveFileText(const Model& model);

// Writes the save file atomically: a temporary file beside the target is synced and renamed over
// it, then the folder is synced, so a failed or interrupted save leaves the old file as it was.
// A symbolic link at path stays, and the file it leads to is replaced. The old file keeps its
// owner, group and permissions; it is replaced only if the user could open it for writing, and
// only if it is a regular file. The error names the reason.
Status WriteSaveFile(const Model& model, const std::string& path);
Status WriteSaveFile(const Model& model, const std::string& path, FileCalls& calls);

} // namespace quervale
