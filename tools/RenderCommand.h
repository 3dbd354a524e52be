// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli render: draws a save file's model as the full redraw draws it on the canvas,
// and writes the picture as PNG or SVG.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quervale {

int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace quervale
