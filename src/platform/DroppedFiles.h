// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a drag and drop as plain paths, for the rule that decides whether to take them.
#pragma once

#include <string>
#include <vector>

class QMimeData;

namespace quervale {

// In drop order; whatever is not a local file becomes an empty path, so that it still stands
// first when it was dropped first.
std::vector<std::string> DroppedPaths(const QMimeData* data);

} // namespace quervale
