// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's own drawing stack over a model, in a maximised window, for the benchmarks.
#pragma once

#include "canvas/Canvas.h"
#include "canvas/CanvasFollower.h"
#include "document/Document.h"
#include "editing/CanvasMouse.h"
#include "editing/ElementPlacer.h"
#include "editing/Placement.h"
#include "platform/CanvasWidget.h"

#include <QApplication>

#include <string>
#include <utility>

namespace quervale {

// The document, the canvas widget following it and the mouse, 1920 by 1040 pixels with the
// output box's room kept at the right, shown and painted once.
struct MaximisedCanvasWindow {
    explicit MaximisedCanvasWindow(Model model) {
        document.Replace(std::move(model));
        widget.resize(1920, 1040);
        canvas.SetArea({1920 * 15.0, 1040 * 15.0, 1920 * 15.0 - 3300, 90});
        widget.show();
        QApplication::processEvents();
    }
    Document document;
    CanvasWidget widget;
    Canvas canvas{document.model(), widget};
    CanvasFollower follower{document, canvas};
    Placement placement{document, placer};
    ElementPlacer placer{document, prompter, messenger};
    CanvasMouse mouse{document, canvas, placement};

    struct NoPrompts : Prompter {
        std::string Ask(const std::string&, const std::string&) override { return {}; }
    } prompter;
    struct NoMessages : Messenger {
        void Show(const std::string&, const std::string&, MessageIcon) override {}
    } messenger;
};

} // namespace quervale
