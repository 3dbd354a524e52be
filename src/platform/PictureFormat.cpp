// SPDX-License-Identifier: GPL-3.0-or-later
// Picture formats by extension.
#include "platform/PictureFormat.h"

namespace quervale {

std::optional<PictureFormat> PictureFormatOf(const std::string& path) {
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory, so "plots.v2/drawing" has no extension
    // and gives no format.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string extension = path.substr(dot + 1);
    // Only ASCII A to Z are folded, so "Plot.PNG" gives Png.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (extension == "png")
        return PictureFormat::Png;
    if (extension == "svg")
        return PictureFormat::Svg;
    if (extension == "pdf")
        return PictureFormat::Pdf;
    return std::nullopt;
}

} // namespace quervale
