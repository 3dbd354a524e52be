// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a save file into a new model, or says what is wrong with it and on which line.
#pragma once

#include "model/Model.h"
#include "model/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quervale {

// The largest save file the writer can make is about 12 MB; a file much larger than that is
// something else, and reading it whole would only cost memory and time.
inline constexpr std::int64_t kSaveFileSizeLimit = std::int64_t{64} << 20;

// The most characters a support's kind word may have. The program writes "hinge" and "roller";
// a longer word comes only from an edited or a hostile file, and every list, report and undo
// step that shows or keeps it would pay for its length.
inline constexpr std::size_t kMaxKindWordCharacters = 64;

// The trailing section after the counted records and its keys (docs/FILE-FORMAT.md).
inline constexpr std::string_view kSettingsMarker = "[settings]";
inline constexpr std::string_view kDefaultEaKey = "DefaultEA";
inline constexpr std::string_view kForceUnitKey = "ForceUnit";
inline constexpr std::string_view kLengthUnitKey = "LengthUnit";

// Reads the whole text; the caller's model is never touched, so a damaged file costs nothing.
// Line ends may be CR LF or LF; a line that is not valid UTF-8 is taken as Latin-1. Every line
// after the scale holds a number and nothing else, or a support's words, so that a text that is
// no save file is refused rather than read as an empty model; a support's kind word has at most
// kMaxKindWordCharacters characters and no control character. A message quotes at most the
// first 40 characters of a line. The settings section refuses a default EA that is not a finite
// number above 0, a unit that UnitTextRefusal refuses, a key given twice and a control
// character anywhere; keys it does not know are kept in their order.
Result<Model> ParseSaveFile(std::string_view bytes);

// Reads the file at path and parses it. Takes regular files up to kSaveFileSizeLimit only, and
// never waits for a writer, as it would on a FIFO.
Result<Model> ReadSaveFile(const std::string& path);

} // namespace quervale
