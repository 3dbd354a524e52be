// The main window over a fresh model, its dialogs answered from a script, for window tests.
#pragma once

#include "RecordingMessenger.h"
#include "ScriptedPrompter.h"
#include "app/Form1.h"

#include <QAction>

#include <string>

namespace quervale {

struct MainWindowFixture {
    explicit MainWindowFixture(const std::string& programFolder = "/opt/quervale/bin")
        : window(model, prompter, messenger, programFolder) {}

    // Runs a menu command by its item's name, as a click on the item would.
    void Trigger(const char* action) { window.findChild<QAction*>(action)->trigger(); }

    Model model;
    ScriptedPrompter prompter;
    RecordingMessenger messenger;
    Form1 window;
};

} // namespace quervale
