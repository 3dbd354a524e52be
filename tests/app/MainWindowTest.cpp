// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the offscreen platform: menus, layout rule, key preview, Solve, help texts.
#include "../support/MainWindowFixture.h"
#include "../support/TriangleTruss.h"

#include "app/ProgramOptions.h"
#include "platform/Twips.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace quervale {

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    using Fixture = MainWindowFixture;

private slots:
    void menuBarHasTheCommandsInOrder() {
        Fixture f;
        QStringList top;
        for (QAction* action : f.window.menuBar()->actions())
            top << action->objectName() + "=" + action->text();
        QCOMPARE(top, QStringList({"mnuOrigin=Origin", "mnuNode=Node(F1)", "mnuMember=Member(F2)",
                                   "mnuForce=Force(F3)", "mnuHinge=Hinge(F4)",
                                   "mnuRoller=Roller(F5)", "mnuSolve=Solve(F6)", "mnuEdit=Edit",
                                   "mnuView=View", "mnuHelp=Help"}));
        for (QAction* action : f.window.menuBar()->actions()) {
            bool opensMenu = action->objectName() == "mnuEdit" ||
                             action->objectName() == "mnuView" || action->objectName() == "mnuHelp";
            QCOMPARE(action->menu() != nullptr, opensMenu);
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(action->isEnabled());
        }

        QStringList edit;
        QMenu* editMenu = f.window.menuBar()->actions().at(7)->menu();
        for (QAction* action : editMenu->actions())
            edit << action->objectName() + "=" + action->text() + "=" +
                        action->shortcut().toString();
        QCOMPARE(
            edit,
            QStringList({"mnuUndo=Undo=Ctrl+Z", "mnuRedo=Redo=Ctrl+Y", "==", "mnusave=Save=Ctrl+S",
                         "mnuSaveAs=Save As...=Ctrl+Shift+S", "mnuload=Load=Ctrl+L",
                         "mnuOpen=Open...=Ctrl+O", "mnuOpenRecent=Open Recent=", "==",
                         "mnuExportReport=Export Report...=", "mnuExportPicture=Export Picture...=",
                         "mnuExportResults=Export Results...=", "==", "mnuClear=Clear=",
                         "mnuElements=Elements=Ctrl+E", "mnuSettings=Settings="}));
        QStringList help;
        QStringList view;
        for (QAction* action : f.window.menuBar()->actions().at(8)->menu()->actions())
            view << action->objectName() + "=" + action->text() + "=" +
                        action->shortcut().toString();
        QCOMPARE(view,
                 QStringList({"mnuZoomIn=Zoom In=Ctrl++", "mnuZoomOut=Zoom Out=Ctrl+-",
                              "mnuFit=Fit Model=Home", "==", "mnuMemberForces=Member Forces="}));
        for (QAction* action : f.window.menuBar()->actions().at(9)->menu()->actions())
            help << action->objectName() + "=" + action->text();
        QCOMPARE(help,
                 QStringList({"mnuUsing=Using Quervale", "mnuAbout=About", "mnuAboutQt=About Qt"}));
    }

    void shortcutReachesItsAction() {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto* elements = f.window.findChild<QAction*>("mnuElements");
        QSignalSpy triggered(elements, &QAction::triggered);
        QTest::keyClick(&f.window, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1);
    }

    // As the window is resized, the output box keeps its width and its distance from the
    // window's right edge, its height follows the window's, and the grid stops at its left edge.
    // A window too low for the box leaves its height as it was, the rest still following.
    void theOutputBoxFollowsTheRightEdgeAndEndsTheGrid() {
        Fixture f;
        f.window.ApplyLayout(12000, 9000);
        const double left = f.window.outputLeft();
        const double width = f.window.outputWidth();
        const double height = f.window.outputHeight();
        QVERIFY(left > 0 && width > 0 && height > 0);
        QVERIFY(left + width < 12000);
        QCOMPARE(f.window.canvas().area().gridRight, left);

        f.window.ApplyLayout(15000, 11000);
        QCOMPARE(f.window.outputLeft(), left + 3000);
        QCOMPARE(f.window.outputWidth(), width);
        QCOMPARE(f.window.outputHeight(), height + 2000);
        QCOMPARE(f.window.canvas().area().gridRight, left + 3000);
        double twipsPerPixel = TwipsPerPixel(f.window);
        QCOMPARE(f.window.outputBox()->x(), qRound(f.window.outputLeft() / twipsPerPixel));
        QCOMPARE(f.window.outputBox()->width(), qRound(width / twipsPerPixel));

        f.window.ApplyLayout(9000, 1000);
        QCOMPARE(f.window.outputLeft(), left - 3000);
        QCOMPARE(f.window.outputWidth(), width);
        QCOMPARE(f.window.outputHeight(), height + 2000);
        QCOMPARE(f.window.canvas().area().gridRight, left - 3000);
    }

    void solveNeedsTwoNodes() {
        for (int nodes = 0; nodes < 2; ++nodes) {
            Fixture f;
            for (int i = 0; i < nodes; ++i)
                QVERIFY(f.document.AddNode({0, 0}));
            f.window.outputBox()->setPlainText("previous report");
            QSignalSpy changed(f.window.documentSignals(), &DocumentSignals::changed);
            f.Trigger("mnuSolve");
            QCOMPARE(f.window.outputText(), std::string("previous report"));
            QCOMPARE(changed.count(), 0);
        }
    }

    void solveShowsTheSolversReportAndReplacesTheLastOne() {
        Fixture f;
        f.Use(TriangleTruss());
        std::string expected = f.ReportOf();
        QVERIFY(!expected.empty());
        f.window.outputBox()->setPlainText("typed by the user");
        f.Trigger("mnuSolve");
        QCOMPARE(f.window.outputText(), expected);
        f.window.Solve();
        QCOMPARE(f.window.outputText(), expected);
        QVERIFY(f.truss().support(1).Solved);
    }

    void functionKeysReachTheWindowWhileTheOutputBoxHasFocus() {
        Fixture f;
        f.Use(TriangleTruss());
        std::string expected = f.ReportOf();
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.window.outputBox()->setFocus();
        QTest::keyClick(f.window.outputBox(), Qt::Key_F6);
        QCOMPARE(f.window.outputText(), expected);
        QTest::keyClick(f.window.outputBox(), Qt::Key_Escape);
        f.window.outputBox()->moveCursor(QTextCursor::End);
        QTest::keyClick(f.window.outputBox(), Qt::Key_X);
        QCOMPARE(f.window.outputText(), expected + "x"); // ordinary keys still type
    }

    void helpTextsAreShownWordForWord() {
        Fixture f;
        f.Trigger("mnuUsing");
        f.Trigger("mnuAbout");
        QCOMPARE(f.messenger.shown.size(), size_t(2));
        const auto& usage = f.messenger.shown[0];
        QCOMPARE(usage.title, std::string("Info"));
        QCOMPARE(usage.icon, MessageIcon::Information);
        QCOMPARE(usage.text,
                 std::string("First, set the co-ordinate axes with the Origin menu.\r\n"
                             "Then start by adding nodes(pin joints) by either clicking the Node "
                             "menu or using the shortcut key F1.\r\n"
                             "Put members, supports and forces in a similar manner and click "
                             "Solve!\r\n"
                             "Using shortcuts will save you a lot of time, but nodes and thus "
                             "everything thereafter are forced at whole number co-ordinates.\r\n"
                             "This limitation can be overcome by providing verbose input by "
                             "actually clicking the required element's respective menu."));
        const auto& about = f.messenger.shown[1];
        QCOMPARE(about.title, std::string("About Quervale"));
        QCOMPARE(about.icon, MessageIcon::None);
        QVERIFY(about.text.rfind("Author : ", 0) == 0);
        QVERIFY(about.text.find("\r\nContact : ") != std::string::npos);
        QVERIFY(about.text.find("\r\nBlog : ") != std::string::npos);
        QVERIFY(about.text.find(std::string("\r\nVersion : ") + ProgramOptions::Version()) !=
                std::string::npos);
        QVERIFY(about.text.find("\r\nLicence : GPL-3.0-or-later.") != std::string::npos);
    }

    void startsWithTheDefaultSettings() {
        QTemporaryDir programFolder;
        MainWindowFixture f(programFolder.path().toStdString());
        QCOMPARE(f.document.path(), programFolder.path().toStdString() + "/savefile.qvf");
        QCOMPARE(f.document.view().scale(), 1000);
        QCOMPARE(f.window.windowTitle(), QString("Quervale"));
    }
};

} // namespace quervale

QTEST_MAIN(quervale::MainWindowTest)
#include "MainWindowTest.moc"
