// SPDX-License-Identifier: GPL-3.0-or-later
// Decides whether files dropped on the save-file path field name a save file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quervale {

// Only the first dropped path counts: it is the save file, letter case kept, when the last
// three characters of it, lowered, are "qvf". A drop of anything that is not a file gives an
// empty list or empty paths, and so nothing.
std::optional<std::string> SaveFileFromDrop(const std::vector<std::string>& paths);

} // namespace quervale
