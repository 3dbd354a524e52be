// SPDX-License-Identifier: GPL-3.0-or-later
// The export commands' files, made with Qt: the report, the canvas as a picture, and text.
#pragma once

#include "canvas/Canvas.h"
#include "editing/Exporter.h"
#include "platform/PaintedDrawing.h"

#include <QSize>

#include <functional>

namespace quervale {

// The picture is the canvas's model drawn again as the window shows it, in the size, resolution
// and label font of the drawing on screen, over the whole picture: nothing there covers part of
// it, as the output box does on screen.
class QtExporter : public Exporter {
public:
    QtExporter(const Canvas& canvas, const PaintedDrawing& drawing,
               std::function<QSize()> shownSize);

    Status WriteReport(const SolvedModel& solved, const std::string& title,
                       const std::string& path) override;
    Status WritePicture(const std::string& path) override;
    Status WriteText(const std::string& text, const std::string& path) override;

private:
    const Canvas& canvas_;
    const PaintedDrawing& drawing_;
    std::function<QSize()> shownSize_;
};

} // namespace quervale
