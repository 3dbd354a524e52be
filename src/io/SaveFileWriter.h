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

// Writes the save file whole or not at all, as WriteAtomically writes every file.
Status WriteSaveFile(const Model& model, const std::string& path);
Status WriteSaveFile(const Model& model, const std::string& path, FileCalls& calls);

} // namespace quervale
