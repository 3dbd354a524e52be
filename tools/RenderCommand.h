// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli render: draws a save file's model as the full redraw draws it on the canvas,
// and writes the picture as PNG or SVG.
#pragma once

#include "Command.h"

namespace quervale {

// Adds `render` to the command line.
Command AddRenderCommand(CLI::App& app);

} // namespace quervale
