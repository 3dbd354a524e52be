// A model with a recording canvas and scripted dialogs, for driving the editing commands.
#pragma once

#include "../support/RecordingMessenger.h"
#include "../support/ScriptedPrompter.h"
#include "canvas/Canvas.h"
#include "canvas/RecordingSurface.h"
#include "editing/ElementCommands.h"
#include "editing/ElementPlacer.h"
#include "editing/Placement.h"

#include <gtest/gtest.h>

namespace quervale {

class EditingFixture : public ::testing::Test {
protected:
    Model model;
    RecordingSurface surface{9000, 10000};
    Canvas canvas{model, surface};
    ScriptedPrompter prompter;
    RecordingMessenger messenger;
    ElementPlacer placer{model, canvas, prompter, messenger};
    Placement placement{model, canvas, placer};
    ElementCommands commands{model, canvas, placer, prompter};

    void AddNodes(std::initializer_list<Node> nodes) {
        for (const Node& n : nodes)
            ASSERT_TRUE(placer.AddNode(n.X, n.Y));
    }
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
