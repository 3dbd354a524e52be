// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the offscreen platform: menus, layout rule, key preview, Solve, help texts.
#include "../support/MainWindowFixture.h"
#include "../support/TriangleTruss.h"

#include "app/HelpTexts.h"
#include "app/ProgramOptions.h"
#include "app/SettingsWindow.h"
#include "platform/CanvasWidget.h"
#include "platform/Twips.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace quervale {

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    using Fixture = MainWindowFixture;

private slots:
    // Every command sits in the menus once, by a name of its own, and no key serves two.
    void menusHoldEveryCommandOnceUnderItsOwnKeys() {
        Fixture f;
        QStringList names;
        QList<QKeySequence> keys;
        std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
            for (QAction* action : actions) {
                if (action->isSeparator())
                    continue;
                QVERIFY2(action->objectName().startsWith("mnu"), qPrintable(action->text()));
                QVERIFY(!action->text().isEmpty());
                names << action->objectName();
                keys << action->shortcuts();
                if (action->menu() != nullptr)
                    walk(action->menu()->actions());
            }
        };
        walk(f.window.menuBar()->actions());
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QCOMPARE(QSet<QKeySequence>(keys.begin(), keys.end()).size(), keys.size());
        // The menu bar's own items are commands a click runs, but for the three menus.
        for (QAction* action : f.window.menuBar()->actions()) {
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(action->isEnabled());
            QCOMPARE(action->menu() != nullptr,
                     QStringList({"mnuEdit", "mnuView", "mnuHelp"}).contains(action->objectName()));
        }
    }

    // The keys the README gives for the commands, pressed on the window.
    void eachKeyReachesItsCommand() {
        struct Case {
            QKeySequence key;
            const char* command;
        };
        const Case cases[] = {
            {Qt::CTRL | Qt::Key_Z, "mnuUndo"},
            {Qt::CTRL | Qt::Key_Y, "mnuRedo"},
            {Qt::CTRL | Qt::Key_S, "mnusave"},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_S, "mnuSaveAs"},
            {Qt::CTRL | Qt::Key_L, "mnuload"},
            {Qt::CTRL | Qt::Key_O, "mnuOpen"},
            {Qt::CTRL | Qt::Key_E, "mnuElements"},
            {Qt::CTRL | Qt::Key_N, "mnuNew"},
            {Qt::CTRL | Qt::Key_Q, "mnuQuit"},
            {Qt::CTRL | Qt::Key_Plus, "mnuZoomIn"},
            {Qt::CTRL | Qt::Key_Equal, "mnuZoomIn"},
            {Qt::CTRL | Qt::Key_Minus, "mnuZoomOut"},
            {Qt::Key_Home, "mnuFit"},
        };
        for (const Case& c : cases) {
            Fixture f;
            // A step to undo and one to redo.
            QVERIFY(f.document.Add(Node{0, 0}));
            QVERIFY(f.document.Add(Node{1, 0}));
            f.document.Undo();
            f.window.show();
            QVERIFY(QTest::qWaitForWindowActive(&f.window));
            auto* action = f.window.findChild<QAction*>(c.command);
            QVERIFY2(action != nullptr, c.command);
            QSignalSpy triggered(action, &QAction::triggered);
            QTest::keySequence(&f.window, c.key);
            QVERIFY2(triggered.count() == 1, c.command);
        }
    }

    // The settings and elements windows stay above the main window, as its tool windows, and
    // Esc puts them away.
    void theOtherWindowsAreToolWindowsThatEscCloses() {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.Trigger("mnuSettings");
        SettingsWindow* settings = f.window.settingsWindow();
        QVERIFY(QTest::qWaitForWindowActive(settings));
        QCOMPARE(settings->parentWidget(), &f.window);
        QCOMPARE(settings->windowType(), Qt::Tool);
        QTest::keyClick(settings->scaleField(), Qt::Key_Escape);
        QVERIFY(settings->isHidden());
        QVERIFY(f.window.isVisible());

        f.Trigger("mnuElements");
        QPointer<ElementsWindow> elements = f.window.elementsWindow();
        QVERIFY(elements);
        QVERIFY(QTest::qWaitForWindowActive(elements));
        QCOMPARE(elements->parentWidget(), &f.window);
        QCOMPARE(elements->windowType(), Qt::Tool);
        QTest::keyClick(elements, Qt::Key_Escape);
        QTRY_VERIFY(!elements); // closed, and so gone
        QVERIFY(f.window.isVisible());
    }

    // "Node(F1)" and the others: the key a command's caption names arms the placement of what
    // the caption names, as the status bar's hint says; F6 solves.
    void functionKeysDoWhatTheCaptionsThatNameThemSay() {
        Fixture f;
        f.Use(TriangleTruss());
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto* hint = f.window.findChild<QLabel*>("hintLabel");
        int named = 0;
        for (QAction* action : f.window.menuBar()->actions()) {
            QRegularExpressionMatch match =
                QRegularExpression(R"(^(\w+)\(F(\d)\)$)").match(action->text());
            if (!match.hasMatch())
                continue;
            ++named;
            const QString what = match.captured(1).toLower();
            const auto key = static_cast<Qt::Key>(Qt::Key_F1 + match.captured(2).toInt() - 1);
            QTest::keyClick(f.window.canvasWidget(), key);
            if (what == "solve") {
                QCOMPARE(f.window.outputText(), f.ReportOf());
            } else {
                QVERIFY2(hint->text().contains(what, Qt::CaseInsensitive),
                         qPrintable(hint->text()));
                QTest::keyClick(f.window.canvasWidget(), Qt::Key_Escape);
            }
        }
        QCOMPARE(named, 6);
    }

    // As the window is resized, the output box keeps its width and its distance from the
    // window's right edge, its height follows the window's, and the grid stops at its left edge.
    // A window too low for the box leaves its height as it was, the rest still following.
    void theOutputBoxFollowsTheRightEdgeAndLabelsKeepClearOfIt() {
        Fixture f;
        f.window.ApplyLayout(12000, 9000);
        const double left = f.window.outputLeft();
        const double width = f.window.outputWidth();
        const double height = f.window.outputHeight();
        QVERIFY(left > 0 && width > 0 && height > 0);
        QVERIFY(left + width < 12000);
        QCOMPARE(f.window.canvas().area().openRight, left);

        f.window.ApplyLayout(15000, 11000);
        QCOMPARE(f.window.outputLeft(), left + 3000);
        QCOMPARE(f.window.outputWidth(), width);
        QCOMPARE(f.window.outputHeight(), height + 2000);
        QCOMPARE(f.window.canvas().area().openRight, left + 3000);
        double twipsPerPixel = TwipsPerPixel(f.window);
        QCOMPARE(f.window.outputBox()->x(), qRound(f.window.outputLeft() / twipsPerPixel));
        QCOMPARE(f.window.outputBox()->width(), qRound(width / twipsPerPixel));

        f.window.ApplyLayout(9000, 1000);
        QCOMPARE(f.window.outputLeft(), left - 3000);
        QCOMPARE(f.window.outputWidth(), width);
        QCOMPARE(f.window.outputHeight(), height + 2000);
        QCOMPARE(f.window.canvas().area().openRight, left - 3000);
    }

    // However few its nodes, the model is solved, as quervale-cli and the exports solve it: the
    // report on show gives way to the new one (empty here), and a lone hinge holds its load.
    void solveSolvesAModelOfAnySize() {
        for (int nodes = 0; nodes < 2; ++nodes) {
            Fixture f;
            if (nodes == 1) {
                QVERIFY(f.document.Add(Node{0, 0}));
                QVERIFY(f.document.Add(Force{0, 0, 10, 270}));
                QVERIFY(f.document.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
            }
            f.window.outputBox()->setPlainText("previous report");
            QSignalSpy changed(f.window.documentSignals(), &DocumentSignals::changed);
            f.Trigger("mnuSolve");
            QCOMPARE(f.window.outputText(), std::string());
            QCOMPARE(changed.count(), 1);
            QVERIFY(f.document.results() != nullptr);
            if (nodes == 1) {
                QVERIFY(f.truss().support(1).Solved);
                QCOMPARE(f.truss().support(1).V, -10.0);
            }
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

    void helpTextsAreShownInTheirBoxes() {
        Fixture f;
        f.Trigger("mnuUsing");
        f.Trigger("mnuAbout");
        QCOMPARE(f.messenger.shown.size(), size_t(2));
        const auto& usage = f.messenger.shown[0];
        QCOMPARE(usage.title, std::string(kUsingTitle));
        QCOMPARE(usage.icon, MessageIcon::Information);
        QCOMPARE(usage.text, std::string(kUsingText));
        const auto& about = f.messenger.shown[1];
        QCOMPARE(about.title, std::string(kAboutTitle));
        QCOMPARE(about.icon, MessageIcon::None);
        QVERIFY(about.text.starts_with(kAboutText));
        QVERIFY(about.text.find("\r\nContact : ") != std::string::npos);
        QVERIFY(about.text.find("\r\nBlog : ") != std::string::npos);
        QVERIFY(about.text.find(std::string("\r\nVersion : ") + ProgramOptions::Version()) !=
                std::string::npos);
        QVERIFY(about.text.find("\r\nLicence : GPL-3.0-or-later.") != std::string::npos);
    }

    // The run's file is savefile.qvf beside the program, or where the user may write when the
    // program's folder is not such a place: the documents folder, else home.
    void startsWithTheDefaultSettings() {
        QTemporaryDir programFolder;
        {
            MainWindowFixture f(programFolder.path().toStdString());
            QCOMPARE(f.document.path(), programFolder.path().toStdString() + "/savefile.qvf");
            QCOMPARE(f.window.settingsWindow()->pathField()->text().toStdString(),
                     f.document.path());
            QCOMPARE(f.document.view().scale(), 1000);
            QCOMPARE(f.window.windowTitle(), QString("Quervale"));
            QVERIFY(!f.document.modified());
        }
        QTemporaryDir home;
        QByteArray previousHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        QVERIFY(QDir(home.path()).mkdir("Documents"));
        {
            MainWindowFixture f("/nonexistent/quervale/bin");
            QCOMPARE(QString::fromStdString(f.document.path()),
                     home.path() + "/Documents/savefile.qvf");
        }
        QVERIFY(QDir(home.path()).rmdir("Documents"));
        {
            MainWindowFixture f("/nonexistent/quervale/bin");
            QCOMPARE(QString::fromStdString(f.document.path()), home.path() + "/savefile.qvf");
        }
        qputenv("HOME", previousHome);
    }
};

} // namespace quervale

QTEST_MAIN(quervale::MainWindowTest)
#include "MainWindowTest.moc"
