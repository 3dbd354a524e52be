// SPDX-License-Identifier: GPL-3.0-or-later
// A document with a recording canvas following it and scripted dialogs, for driving the editing
// commands.
#pragma once

#include "../support/RecordingMessenger.h"
#include "../support/ScriptedPrompter.h"
#include "canvas/Canvas.h"
#include "canvas/CanvasFollower.h"
#include "canvas/RecordingSurface.h"
#include "editing/ElementCommands.h"
#include "editing/ElementPlacer.h"
#include "editing/Placement.h"

#include <gtest/gtest.h>

namespace quervale {

// The fields are built in the order they are declared, so the canvas, follower, placer, placement
// and commands each get a document or placer that already exists; truss is a const reference that
// keeps following the document, so tests read counts through it after each command.
class EditingFixture : public ::testing::Test {
protected:
    // Every test draws on a 10000 by 9000 area, and the label positions checked in the tests are
    // measured on this canvas.
    EditingFixture() { canvas.SetArea(DrawingArea::Whole(10000, 9000)); }

    Document document;
    const Truss& truss = document.truss();
    RecordingSurface surface;
    Canvas canvas{document.model(), surface};
    CanvasFollower follower{document, canvas};
    ScriptedPrompter prompter;
    RecordingMessenger messenger;
    ElementPlacer placer{document, prompter, messenger};
    Placement placement{document, placer};
    ElementCommands commands{document, placer, prompter};

    // A failing ASSERT_TRUE here returns only from this helper, so the calling test carries on
    // unless it checks for a fatal failure itself.
    void AddNodes(std::initializer_list<Point> nodes) {
        for (const Point& n : nodes)
            ASSERT_TRUE(placer.AddNode(n));
    }
    // Each shown message must be an error box titled "Error!"; the texts come back in the order
    // shown, and nothing is cleared here, so each case clears messenger.shown before it runs.
    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const auto& m : messenger.shown) {
            EXPECT_EQ(m.title, "Error!");
            EXPECT_EQ(m.icon, MessageIcon::Error);
            texts.push_back(m.text);
        }
        return texts;
    }
};

} // namespace quervale
