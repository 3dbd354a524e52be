// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo, the file commands and the status bar in the real main window: shortcuts that
// reach every window, stale results, the question on closing, and drops.
#include "../support/MainWindowFixture.h"
#include "platform/CanvasWidget.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"

#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <filesystem>

namespace quervale {

// Each slot builds its own Fixture around a real main window, which is shown and activated when
// the fixture is built.
class UndoAndFilesWindowTest : public QObject {
    Q_OBJECT

    // The program's folder comes first, so that the window's save path is in it.
    struct ProgramFolder {
        // Removed with its contents when the fixture ends, except for names it cannot handle, as
        // in the Open Recent test.
        QTemporaryDir folder;
    };
    // Bases are built in the order they are listed, so folder exists before its path is passed on;
    // listing them the other way would read a QTemporaryDir that is not yet built.
    struct Fixture : ProgramFolder, MainWindowFixture {
        Fixture() : MainWindowFixture(folder.path().toStdString()) {
            window.show();
            // Activated so the tests can wait for an active window before sending keys.
            window.activateWindow();
        }
        void Node(const char* x, const char* y) {
            // Queues the two coordinates for the prompter, then triggers the node action, which
            // reads them.
            prompter.Answer({x, y});
            Trigger("mnuNode");
        }
        QString Caption(const char* action) const {
            // The action's text carries the name of the step, as in Undo Add node 2.
            return window.findChild<QAction*>(action)->text();
        }
        bool Enabled(const char* action) const {
            return window.findChild<QAction*>(action)->isEnabled();
        }
        QString Label(const char* name) const {
            auto* label = window.findChild<QLabel*>(name);
            // A hidden label counts as empty, so comparing with an empty string also passes while
            // the label is not shown.
            return label->isVisibleTo(&window) ? label->text() : QString();
        }
    };

private slots:
    void ctrlZUndoesTheModelWhereverTheFocusIsInTheMainWindow() {
        Fixture f;
        // Keys are sent only after the window is active, so they reach the widget that has focus.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QVERIFY(!f.Enabled("mnuUndo"));
        QCOMPARE(f.Caption("mnuUndo"), QString("Undo"));
        f.Node("1", "2");
        f.Node("3", "4");
        // The caption names the newest step: the second node added is node 2.
        QCOMPARE(f.Caption("mnuUndo"), QString("Undo Add node 2"));

        f.window.outputBox()->setFocus();
        // Text is typed into the output box first, so it can be shown that Ctrl+Z goes to the
        // model and not to the box.
        QTest::keyClicks(f.window.outputBox(), "typed");
        QTest::keyClick(f.window.outputBox(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.truss().nodeCount(), 1);
        QCOMPARE(f.window.outputText(), std::string("typed")); // the box's own undo is not run
        // Undoing node 2 also removes its label from the canvas.
        QCOMPARE(f.window.canvasWidget()->Label("lblNode2"), std::nullopt);
        QCOMPARE(f.Caption("mnuRedo"), QString("Redo Add node 2"));

        // Ctrl+Y redoes node 2; with nothing left to redo, Redo is disabled.
        QTest::keyClick(f.window.outputBox(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.truss().nodeCount(), 2);
        QVERIFY(!f.Enabled("mnuRedo"));
    }

    void clearHasNoShortcutAndIsUndone() {
        Fixture f;
        f.window.resize(1000, 700);
        // Window size and origin fixed so the canvas places labels at known positions.
        f.document.SetOrigin(1000, 6000);
        f.Node("1", "2");
        // Clear empties the truss as a single undoable step named Clear.
        f.Trigger("mnuClear");
        QCOMPARE(f.truss().nodeCount(), 0);
        QCOMPARE(f.Caption("mnuUndo"), QString("Undo Clear"));
        f.Trigger("mnuUndo");
        QCOMPARE(f.truss().nodeCount(), 1);
        // Undo brings node 1 back, with its label caption.
        QCOMPARE(f.window.canvasWidget()->Label("lblNode1")->caption, std::string("1"));
    }

    void theMainWindowsShortcutsWorkInTheOtherWindows() {
        Fixture f;
        f.Node("1", "2");
        f.Trigger("mnuSettings");
        SettingsWindow* settings = f.window.settingsWindow();
        // The settings window is activated and waited for, so Ctrl+Z arrives through its focused
        // scale field rather than the main window.
        settings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(settings));
        // Undo reached from the settings window removes the only node.
        QTest::keyClick(settings->scaleField(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.truss().nodeCount(), 0);

        f.Trigger("mnuElements");
        ElementsWindow* elements = f.window.elementsWindow();
        elements->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(elements));
        QTest::keyClick(elements, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.truss().nodeCount(), 1);
        // Ctrl+S from the elements window saves to savefile.qvf in the temporary folder, the
        // window's starting save path.
        QTest::keyClick(elements, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(f.folder.filePath("savefile.qvf")));
    }

    void returnInTheScaleFieldDrawsTheModelAtTheNewScale() {
        Fixture f;
        f.window.resize(1000, 700);
        // Origin 1000, 6000 at scale 1000 puts node x of 2 at label left 1000 + 2 × 1000 = 3000;
        // at scale 500 it becomes 1000 + 2 × 500 = 2000.
        f.document.SetOrigin(1000, 6000);
        f.Node("2", "0");
        QLineEdit* scale = f.window.settingsWindow()->scaleField();
        scale->selectAll();
        QTest::keyClicks(scale, "500");
        QCOMPARE(f.window.canvasWidget()->Label("lblNode1")->left, 3000.0); // not yet drawn
        // Return commits the scale and redraws the canvas.
        QTest::keyClick(scale, Qt::Key_Return);
        QCOMPARE(f.window.canvasWidget()->Label("lblNode1")->left, 2000.0);
        // The scale change is an undo step, and undoing it gives back the text 1000.
        f.Trigger("mnuUndo");
        QCOMPARE(f.document.view().scaleText(), std::string("1000"));
    }

    void resultsOfAnotherModelAreMarkedOrCleared() {
        Fixture f;
        f.Node("0", "0");
        f.Node("4", "0");
        f.prompter.Answer({"1", "2"});
        f.Trigger("mnuMember");
        // Two nodes and a member between them, then Solve, give current results.
        f.Trigger("mnuSolve");
        QVERIFY(f.window.resultsCurrent());
        QCOMPARE(f.Label("staleLabel"), QString());
        // Text colour of current results, kept for comparison later.
        QColor shown = f.window.outputBox()->palette().color(QPalette::Text);

        // Any edit to the model makes the results stale: the label appears and the colour changes,
        // but the report text stays.
        f.Node("2", "2");
        QVERIFY(!f.window.resultsCurrent());
        QCOMPARE(f.Label("staleLabel"),
                 QString("Results are out of date: press F6 to solve again"));
        QVERIFY(f.window.outputBox()->palette().color(QPalette::Text) != shown);
        QVERIFY(!f.window.outputText().empty());

        // Solving again makes the results current and restores the colour.
        f.Trigger("mnuSolve");
        QVERIFY(f.window.resultsCurrent());
        QCOMPARE(f.window.outputBox()->palette().color(QPalette::Text), shown);
        // Clear empties the output and hides the stale label.
        f.Trigger("mnuClear");
        QCOMPARE(f.window.outputText(), std::string());
        QCOMPARE(f.Label("staleLabel"), QString());
    }

    // Undo back to the solved truss shows its results as current, F6 twice is one step, undo of
    // a Load gives back the model and its output, and a file saved solved solves unmodified.
    void undoAndRedoBringBackTheResultsAndWhetherTheyHold() {
        Fixture f;
        f.Node("0", "0");
        f.Node("4", "0");
        f.prompter.Answer({"1", "2"});
        f.Trigger("mnuMember");
        f.prompter.Answer({"1"});
        // A hinge and a roller are added, the prompter giving node 1 and then node 2.
        f.Trigger("mnuHinge");
        f.prompter.Answer({"2"});
        f.Trigger("mnuRoller");
        f.Trigger("mnuSolve");
        std::string report = f.window.outputText();
        QVERIFY(!report.empty());
        std::size_t steps = f.document.history().size();
        // A second Solve on the unchanged model adds no step: the history size stays and the
        // newest step is still Solve.
        f.Trigger("mnuSolve");
        QCOMPARE(f.document.history().size(), steps);
        QCOMPARE(f.Caption("mnuUndo"), QString("Undo Solve"));

        f.Node("2", "2");
        QCOMPARE(f.Label("staleLabel"),
                 QString("Results are out of date: press F6 to solve again"));
        // Undoing the node brings back the solved model with its report, marked current.
        f.Trigger("mnuUndo");
        QVERIFY(f.window.resultsCurrent());
        QCOMPARE(f.Label("staleLabel"), QString());
        QCOMPARE(f.window.outputText(), report);
        f.Trigger("mnuUndo"); // the solve
        QCOMPARE(f.window.outputText(), std::string());
        // Redo of the solve restores the same report as current.
        f.Trigger("mnuRedo");
        QCOMPARE(f.window.outputText(), report);
        QVERIFY(f.window.resultsCurrent());

        // Saved while solved; the path is kept for reopening below.
        f.Trigger("mnusave");
        std::string saved = f.document.path();
        Model other;
        QVERIFY(other.truss.Add(Node{5, 5}));
        std::string otherPath = f.folder.filePath("other.qvf").toStdString();
        QVERIFY(WriteSaveFile(other, otherPath));
        // Opening another file clears the output.
        f.window.fileCommands().OpenFile(otherPath);
        QCOMPARE(f.window.outputText(), std::string());
        // Undoing the open brings back the previous model with its report, current.
        f.Trigger("mnuUndo");
        QCOMPARE(f.window.outputText(), report);
        QVERIFY(f.window.resultsCurrent());

        // Discard is queued in case reopening asks about unsaved changes.
        f.questioner.Answer(SaveChangesAnswer::Discard);
        f.window.fileCommands().OpenFile(saved);
        // After the reopened file is solved, the report matches and there is no modified mark, so
        // a file saved solved gives the same results; the undo caption names the open.
        f.Trigger("mnuSolve");
        QCOMPARE(f.window.outputText(), report);
        QCOMPARE(f.Label("modifiedLabel"), QString());
        QCOMPARE(f.Caption("mnuUndo"), QString("Undo Open savefile.qvf"));
    }

    void theStatusBarNamesTheFileAndItsUnsavedChanges() {
        Fixture f;
        // The label shows only the file name, without its folder.
        QCOMPARE(f.Label("fileLabel"), QString("savefile.qvf"));
        QCOMPARE(f.Label("modifiedLabel"), QString());
        f.Node("1", "1");
        // Any edit shows modified, and saving clears it; the window title does not change with the
        // file.
        QCOMPARE(f.Label("modifiedLabel"), QString("modified"));
        f.Trigger("mnusave");
        QCOMPARE(f.Label("modifiedLabel"), QString());
        QCOMPARE(f.window.windowTitle(), QString("Quervale"));
    }

    void closingWithUnsavedChangesAsksFirst() {
        Fixture f;
        f.Node("1", "1");
        // Cancel stops the close: close() returns false, the window stays, the question names the
        // file once, and the model is kept.
        f.questioner.Answer(SaveChangesAnswer::Cancel);
        QVERIFY(!f.window.close());
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.questioner.asked, std::vector<std::string>{"Save changes to savefile.qvf?"});
        QCOMPARE(f.truss().nodeCount(), 1);

        // Save lets the close go ahead and writes the file, which reads back with its one node.
        f.questioner.Answer(SaveChangesAnswer::Save);
        QVERIFY(f.window.close());
        Result<Model> saved = ReadSaveFile(f.folder.filePath("savefile.qvf").toStdString());
        QVERIFY(saved.ok());
        QCOMPARE(saved.value().truss.nodeCount(), 1);
    }

    // New and Quit ask as closing does; New leaves an untitled model that Save saves as Save As
    // does, and Open Recent is there at once.
    void newAndQuitAskBeforeUnsavedChangesGo() {
        Fixture f;
        // No recent files yet, so Open Recent starts disabled.
        QVERIFY(!f.Enabled("mnuOpenRecent"));
        f.Node("1", "1");
        // New asks first; the node is still there afterwards, so New did not go ahead on this
        // answer.
        f.Trigger("mnuNew");
        QCOMPARE(f.questioner.asked, std::vector<std::string>{"Save changes to savefile.qvf?"});
        QCOMPARE(f.truss().nodeCount(), 1);

        f.questioner.Answer(SaveChangesAnswer::Discard);
        // With Discard queued, New leaves an empty untitled model, unmodified, with nothing to
        // undo.
        f.Trigger("mnuNew");
        QCOMPARE(f.truss().nodeCount(), 0);
        QCOMPARE(f.Label("fileLabel"), QString("Untitled"));
        QCOMPARE(f.Label("modifiedLabel"), QString());
        QVERIFY(!f.Enabled("mnuUndo"));

        f.Node("2", "2");
        std::string named = f.folder.filePath("named.qvf").toStdString();
        // Saving an untitled model asks the file chooser, recorded as save , and takes the path it
        // gives back.
        f.files.Answer(named);
        f.Trigger("mnusave");
        QCOMPARE(f.files.asked, std::vector<std::string>{"save "});
        QCOMPARE(f.document.path(), named);
        QCOMPARE(ReadSaveFile(named).value().truss.nodeCount(), 1);
        // That save adds a recent file, which enables Open Recent.
        QVERIFY(f.Enabled("mnuOpenRecent"));

        f.Node("3", "3");
        // Quit asks with the new name, and the window stays open.
        f.Trigger("mnuQuit");
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.questioner.asked.back(), std::string("Save changes to named.qvf?"));
        f.questioner.Answer(SaveChangesAnswer::Discard);
        // With Discard queued, Quit closes the window.
        f.Trigger("mnuQuit");
        QVERIFY(!f.window.isVisible());
    }

    void aSaveFileDroppedOnTheWindowOpens() {
        Fixture f;
        Model dropped;
        QVERIFY(dropped.truss.Add(Node{5, 6}));
        // Capital extension, so the drop must ignore case.
        std::string path = f.folder.filePath("dropped.QVF").toStdString();
        QVERIFY(WriteSaveFile(dropped, path));
        QMimeData data;
        // The picture after the save file does not stop the drop, because the first url decides.
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path)),
                      QUrl::fromLocalFile("/elsewhere/picture.png")});
        QPoint centre = f.window.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.window, &drop);
        // The drop opens the file: the path, the node, the settings path field and the recent list
        // all follow it.
        QCOMPARE(f.document.path(), path);
        QCOMPARE(f.truss().node(1).Y, 6.0);
        QCOMPARE(f.window.settingsWindow()->pathField()->text().toStdString(), path);
        QCOMPARE(f.preferences.recentFiles, std::vector<std::string>{path});

        QMimeData picture;
        // A drag that holds only a picture is not accepted.
        picture.setUrls({QUrl::fromLocalFile("/elsewhere/picture.png")});
        QDragEnterEvent refused(centre, Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.window, &refused);
        QVERIFY(!refused.isAccepted());
    }

    // A path whose names would fetch an endless image or make a headline shows as it is in the
    // status bar and in its tooltip; every label of the status bar shows its text as it is.
    void theStatusBarShowsNamesAsText() {
        Fixture f;
        const std::string path =
            f.folder.path().toStdString() + "/<img src=file:///dev/zero>/<h1>Headline.qvf";
        f.document.SetPath(path);
        const QList<QLabel*> labels = f.window.statusBar()->findChildren<QLabel*>();
        // At least five status labels, and each must use plain text.
        QVERIFY(labels.size() >= 5);
        for (const QLabel* label : labels)
            QCOMPARE(label->textFormat(), Qt::PlainText);
        // The file label shows the last name with its markup kept as characters.
        QCOMPARE(f.Label("fileLabel"), QString("<h1>Headline.qvf"));
        QString tip = f.window.findChild<QLabel*>("fileLabel")->toolTip();
        // The tooltip is escaped HTML: it holds no raw tags, and rendering it as HTML gives back
        // the full path.
        QVERIFY2(!tip.contains("<img") && !tip.contains("<h1>"), qPrintable(tip));
        QTextDocument shown;
        shown.setHtml(tip);
        QCOMPARE(shown.toPlainText().toStdString(), path);
    }

    // A name in Latin-1 is shown with its byte escaped, and an & as itself rather than as the
    // mark of a key; the item still opens the file by its bytes.
    void openRecentShowsNamesAsTextAndOpensTheirFiles() {
        Fixture f;
        Model recent;
        QVERIFY(recent.truss.Add(Node{5, 6}));
        std::string folder = f.folder.path().toStdString();
        // Split into two literals so the escape stops at two hex digits; written as one, the c, c
        // and e that follow would be read as more hex digits.
        std::string path = folder + "/Br\xfc"
                                    "cke & Co.qvf";
        QVERIFY(WriteSaveFile(recent, path));
        // QTemporaryDir names files as text, and cannot remove this one.
        struct Removed {
            // Removes the file by its bytes when the test ends.
            ~Removed() { std::filesystem::remove(path); }
            std::string path;
        } removed{path};
        f.window.fileCommands().OpenFile(path);
        // The status bar shows the byte as a backslash escape.
        QCOMPARE(f.Label("fileLabel"), QString("Br\\xfccke & Co.qvf"));
        // The document's path is moved off the file, so triggering the menu entry must set it
        // back.
        f.document.SetPath(folder + "/other.qvf");

        auto* menu = f.window.findChild<QAction*>("mnuOpenRecent")->menu();
        // The menu is filled when it is about to show, so the signal is emitted by hand.
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 1);
        // The & is doubled so the menu shows it as a character rather than marking a shortcut key.
        QCOMPARE(menu->actions()[0]->text(),
                 QString::fromStdString(folder + "/Br\\xfccke && Co.qvf"));
        // Triggering opens the file by its original bytes: the path matches, the node loads, and
        // no message is shown.
        menu->actions()[0]->trigger();
        QCOMPARE(f.document.path(), path);
        QCOMPARE(f.truss().nodeCount(), 1);
        QVERIFY(f.messenger.shown.empty());
    }
};

} // namespace quervale

// QTEST_MAIN makes a main that builds the application and runs each private slot; the moc include
// gives this Q_OBJECT class its meta-object code.
QTEST_MAIN(quervale::UndoAndFilesWindowTest)
#include "UndoAndFilesWindowTest.moc"
