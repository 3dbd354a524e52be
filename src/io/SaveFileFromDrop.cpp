// SPDX-License-Identifier: GPL-3.0-or-later
// The rule for a drop on the save-file path field.
#include "io/SaveFileFromDrop.h"

#include <algorithm>
#include <cctype>

namespace quervale {

std::optional<std::string> SaveFileFromDrop(const std::vector<std::string>& paths) {
    if (paths.empty() || paths.front().size() < 3)
        return std::nullopt;
    const std::string& first = paths.front();
    std::string ending = first.substr(first.size() - 3);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending != "qvf")
        return std::nullopt;
    return first;
}

} // namespace quervale
