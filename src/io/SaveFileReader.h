// Reads a save file into a new model, or says what is wrong with it and on which line.
#pragma once

#include "model/Model.h"
#include "model/Result.h"

#include <string>
#include <string_view>

namespace quervale {

// Reads the whole text; the caller's model is never touched, so a damaged file costs nothing.
// Line ends may be CR LF or LF; a line that is not valid UTF-8 is taken as Latin-1.
Result<Model> ParseSaveFile(std::string_view bytes);

// Reads the file at path and parses it.
Result<Model> ReadSaveFile(const std::string& path);

} // namespace quervale
