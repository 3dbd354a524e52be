// SPDX-License-Identifier: GPL-3.0-or-later
// The main window over a fresh document, its dialogs answered from a script, for window tests.
#pragma once

#include "MemoryPreferences.h"
#include "RecordingMessenger.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "ScriptedQuestioner.h"
#include "app/MainWindow.h"
#include "results/ReportText.h"
#include "solver/Solve.h"

#include <QAction>

#include <string>
#include <utility>

namespace quervale {

struct MainWindowFixture {
    explicit MainWindowFixture(const std::string& programFolder = "/opt/quervale/bin")
        : window(document, {prompter, messenger, files, questioner}, preferences, programFolder) {}

    // Runs a menu command by its item's name, as a click on the item would.
    void Trigger(const char* action) { window.findChild<QAction*>(action)->trigger(); }

    // Starts from this truss, in the view the document has, as a Load of it would.
    void Use(Truss truss) {
        Model model{std::move(truss), document.view()};
        document.Replace(std::move(model));
    }

    const Truss& truss() const { return document.truss(); }

    // The report a Solve of the truss as it stands gives.
    std::string ReportOf() const { return ReportText(Solve(truss()), truss()); }

    Document document;
    ScriptedPrompter prompter;
    RecordingMessenger messenger;
    ScriptedFileChooser files;
    ScriptedQuestioner questioner;
    MemoryPreferences preferences;
    MainWindow window;
};

} // namespace quervale
