// Writes a model as a save file: one value per line, CR LF after every line.
#pragma once

#include "model/Model.h"
#include "model/Result.h"

#include <string>

namespace quervale {

// The exact bytes of the save file for this model. A scale text the view refused is written as
// the scale in force.
std::string SaveFileText(const Model& model);

// Writes the save file atomically: a temporary file beside the target is renamed over it, so
// a failed or interrupted save leaves the old file as it was. The error names the reason.
Status WriteSaveFile(const Model& model, const std::string& path);

} // namespace quervale
