// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of picture file the drawing can be written as, told by the file's extension.
#pragma once

#include <optional>
#include <string>

namespace quervale {

enum class PictureFormat { Png, Svg, Pdf };

// By the extension after the last dot of the file's name, in any letter case.
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

inline constexpr const char* kPictureNameMessage =
    "the picture's name must end in .png, .svg or .pdf";

} // namespace quervale
