// SPDX-License-Identifier: GPL-3.0-or-later
// The export commands' files, made with Qt: the report, the canvas as a picture, and text.
#pragma once

#include "editing/Exporter.h"
#include "platform/PaintedDrawing.h"

#include <QSize>

#include <functional>

namespace quervale {

// The picture is the drawing as the window shows it, of the size the drawing takes there.
class QtExporter : public Exporter {
public:
    QtExporter(const PaintedDrawing& drawing, std::function<QSize()> shownSize);

    Status WriteReport(const SolvedModel& solved, const std::string& title,
                       const std::string& path) override;
    Status WritePicture(const std::string& path) override;
    Status WriteText(const std::string& text, const std::string& path) override;

private:
    const PaintedDrawing& drawing_;
    std::function<QSize()> shownSize_;
};

} // namespace quervale
