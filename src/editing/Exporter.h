// SPDX-License-Identifier: GPL-3.0-or-later
// What the export commands write through; the window's implementation paints with Qt.
#pragma once

#include "model/Result.h"
#include "results/SolvedModel.h"

#include <string>

namespace quervale {

// Each write goes whole or not at all, and says why it failed.
class Exporter {
public:
    virtual ~Exporter() = default;
    // The report of the solved model, headed by the title.
    virtual Status WriteReport(const SolvedModel& solved, const std::string& title,
                               const std::string& path) = 0;
    // The drawing as the canvas shows it, in the format the path's extension names.
    virtual Status WritePicture(const std::string& path) = 0;
    virtual Status WriteText(const std::string& text, const std::string& path) = 0;
};

} // namespace quervale
