// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas in the real main window: a node dragged with the mouse, the wheel, member forces
// after Solve and their switch, the status bar's notes, and the smallest window.
#include "../support/MainWindowFixture.h"
#include "platform/CanvasWidget.h"

#include "io/SaveFileWriter.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <optional>
#include <tuple>

namespace quervale {

// Drives the real main window through MainWindowFixture, as a user would: queued prompter,
// questioner and file answers are consumed by menu commands fired with Trigger, and synthetic
// mouse, wheel and key events go straight to the canvas or window. Each check then reads the
// document's truss, view and history, the canvas overlay and labels, or the status bar labels.
// Fixture fixes the window size and view origin so that PixelOf maps model co-ordinates to known
// canvas pixels. Triangle builds the small solved example that most cases start from.
class CanvasWindowTest : public QObject {
    Q_OBJECT

    struct Fixture : MainWindowFixture {
        // A fixed size and origin keep every pixel that PixelOf computes the same from run to run.
        Fixture() {
            window.resize(1000, 700);
            window.show();
            document.SetOrigin(1500, 7500);
        }
        // Origin plus co-ordinate times scale gives twips, which are divided by twips per pixel
        // and rounded. Model y is subtracted because model y grows upward while pixel y grows
        // downward.
        QPoint PixelOf(double x, double y) const {
            double twipsPerPixel = TwipsPerPixel(window);
            const View& view = document.view();
            return QPoint(qRound((view.originX() + x * view.scale()) / twipsPerPixel),
                          qRound((view.originY() - y * view.scale()) / twipsPerPixel));
        }
        // The global position is mapped from the canvas-local point. sendEvent delivers the event
        // at once, so its effects can be checked on the next line.
        void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, at, window.canvasWidget()->mapToGlobal(at), button, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(window.canvasWidget(), &event);
        }
        QString Label(const char* name) const { return window.findChild<QLabel*>(name)->text(); }
        // Each answer must be queued before its Trigger, which consumes it. This gives nodes 1 to
        // 3 at (0,0), (4,0) and (2,2), members 1-2, 2-3 and 3-1, one force of 10 at angle 270 on
        // node 3, a hinge at node 1 and a roller at node 2.
        void Triangle() {
            for (auto [x, y] : {std::pair{"0", "0"}, {"4", "0"}, {"2", "2"}}) {
                prompter.Answer({x, y});
                Trigger("mnuNode");
            }
            for (auto [a, b] : {std::pair{"1", "2"}, {"2", "3"}, {"3", "1"}}) {
                prompter.Answer({a, b});
                Trigger("mnuMember");
            }
            prompter.Answer({"3", "10", "270"});
            Trigger("mnuForce");
            prompter.Answer({"1"});
            Trigger("mnuHinge");
            prompter.Answer({"2"});
            Trigger("mnuRoller");
        }
    };

private slots:
    // A press, two moves and a release make one undo step. The load at node 3 moves with it, and
    // the dragged node is left selected for the Delete below.
    void aNodeDraggedWithTheMouseMovesAsOneStep() {
        Fixture f;
        f.Triangle();
        QPoint from = f.PixelOf(2, 2);
        QPoint to = f.PixelOf(3, 3);
        f.Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        f.Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        f.Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        QVERIFY(!f.window.canvasWidget()->overlay().lines.empty()); // the preview
        f.Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QVERIFY(SamePoint(f.truss().node(3).point(), {3, 3}));
        QVERIFY(SamePoint(f.truss().force(1).point(), {3, 3}));
        QCOMPARE(f.window.findChild<QAction*>("mnuUndo")->text(), QString("Undo Move node 3"));
        // Selected, and Delete takes its members and its load along, and says so.
        QTest::keyClick(&f.window, Qt::Key_Delete);
        // Only node 1, node 2 and the member between them remain.
        QCOMPARE(f.truss().nodeCount(), 2);
        QCOMPARE(f.truss().memberCount(), 1);
        QCOMPARE(f.truss().forceCount(), 0);
        QCOMPARE(f.Label("noteLabel"), QString("Deleted node 3 with 2 members and 1 force"));
        f.Trigger("mnuUndo");
        QCOMPARE(f.truss().memberCount(), 3);
        QCOMPARE(f.truss().forceCount(), 1);
    }

    // Clicking the apex selects node 3. Clearing removes the node, and the selection circle must
    // go with it.
    void aSelectionGoneWithItsElementIsNotHighlighted() {
        Fixture f;
        f.Triangle();
        QTest::mouseClick(f.window.canvasWidget(), Qt::LeftButton, Qt::NoModifier, f.PixelOf(2, 2));
        QVERIFY(!f.window.canvasWidget()->overlay().circles.empty());
        f.Trigger("mnuClear");
        QVERIFY(f.window.canvasWidget()->overlay().circles.empty());
    }

    // One notch (120) over node 2's pixel zooms about that point, so the node stays under the
    // cursor. The last undo step is still Triangle's roller, so zooming records no step of its
    // own.
    void theWheelZoomsAndTheSettingsFieldFollows() {
        Fixture f;
        f.Triangle();
        QPoint at = f.PixelOf(4, 0);
        QWheelEvent wheel(at, f.window.canvasWidget()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.window.canvasWidget(), &wheel);
        QCOMPARE(f.document.view().scale(), 1250);
        QCOMPARE(f.window.settingsWindow()->scaleField()->text(), QString("1250"));
        QCOMPARE(f.PixelOf(4, 0), at);
        QCOMPARE(f.document.history().undoCaption(), std::string("Add roller 2"));
    }

    // Once the truss changes, the forces stay in view greyed under a legend that says so.
    void membersShowTheirForcesAfterSolveGreyedOnceTheTrussChanges() {
        // With the load of 10 at the apex taken as vertical, each support carries 5 up. At node 1
        // the 45-degree member's horizontal share of that is 5, which pulls member 1, the bottom
        // chord, giving 5 in tension.
        Fixture f;
        f.Triangle();
        f.Trigger("mnuSolve");
        auto caption = [&](const std::string& name) {
            auto label = f.window.canvasWidget()->Label(name);
            return label ? label->caption : std::string();
        };
        QCOMPARE(caption("lblMember1"), std::string("5"));
        QCOMPARE(caption("lblLegend1"), std::string("tension"));

        // The switch writes the preference, and switching it back restores the label from the same
        // solution without solving again.
        f.Trigger("mnuMemberForces"); // off, and remembered
        QVERIFY(!f.preferences.memberForces);
        QCOMPARE(caption("lblMember1"), std::string());
        f.Trigger("mnuMemberForces");
        QCOMPARE(caption("lblMember1"), std::string("5"));

        // Adding node 4 at (5,1) changes the truss, so the old forces stay but are drawn in
        // kStaleTextColour under kStaleLegend.
        f.prompter.Answer({"5", "1"});
        f.Trigger("mnuNode");
        QCOMPARE(caption("lblMember1"), std::string("5"));
        QCOMPARE(f.window.canvasWidget()->Label("lblMember1")->colour, kStaleTextColour);
        QCOMPARE(caption("lblLegend3"), std::string(kStaleLegend));
        QCOMPARE(caption("lblNode4"), std::string("4"));
    }

    // F1 enters node placing. A click on node 2's point still adds node 4 there, and the note
    // reports the shared point.
    void theStatusBarSaysWhatAClickDoesAndWhenANodeSharesAPoint() {
        Fixture f;
        f.Triangle();
        QTest::keyClick(&f.window, Qt::Key_F1);
        QCOMPARE(f.Label("hintLabel"), QString("Click a grid point to place a node. Esc cancels."));
        QTest::mouseClick(f.window.canvasWidget(), Qt::LeftButton, Qt::NoModifier, f.PixelOf(4, 0));
        QCOMPARE(f.truss().nodeCount(), 4);
        QCOMPARE(f.Label("noteLabel"), QString("Node 4 is at the same point as node 2"));
        QVERIFY(f.Label("hintLabel").startsWith("F1 node"));
    }

    // Home must reach the fit even with focus in the output box. The fitted apex must lie inside
    // the canvas and left of the box's edge in pixels.
    void homeFitsTheModelEvenFromTheOutputBox() {
        Fixture f;
        f.Triangle();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.window.outputBox()->setFocus();
        QTest::keyClick(f.window.outputBox(), Qt::Key_Home);
        QVERIFY(f.document.view().scale() != 1000);
        QPoint apex = f.PixelOf(2, 2);
        QVERIFY(f.window.canvasWidget()->rect().contains(apex));
        QVERIFY(apex.x() < qRound(f.window.outputLeft() / TwipsPerPixel(f.window)));
    }

    // The saved origin lies far off this window. Opening fits the view, and since only the view
    // changes, the document is not marked modified.
    void aFileSavedFromALargerWindowIsFittedWhenOpened() {
        Fixture f;
        QTemporaryDir folder;
        Model far;
        QVERIFY(far.truss.Add(Node{0, 0}));
        QVERIFY(far.truss.Add(Node{4, 0}));
        far.view.SetOrigin(90000, 60000); // off any window this size
        std::string path = folder.filePath("far.qvf").toStdString();
        QVERIFY(WriteSaveFile(far, path));
        f.questioner.Answer(SaveChangesAnswer::Discard); // the origin moved
        f.window.fileCommands().OpenFile(path);
        QCOMPARE(f.truss().nodeCount(), 2);
        QVERIFY(f.window.canvasWidget()->rect().contains(f.PixelOf(4, 0)));
        QVERIFY(!f.document.modified()); // the view moved, the model did not
    }

    // `quervale FILE` reads the file before the window is shown at its size, Ctrl+O and Open
    // Recent into a window already shown: both show the view View > Fit Model gives.
    void everyWayOfOpeningAFileShowsTheSameFittedView() {
        QTemporaryDir folder;
        Model saved;
        QVERIFY(saved.truss.Add(Node{0, 0}));
        QVERIFY(saved.truss.Add(Node{4, 0}));
        QVERIFY(saved.truss.Add(Node{2, 3}));
        QVERIFY(saved.view.SetScaleText("37"));
        saved.view.SetOrigin(200, 300);
        std::string path = folder.filePath("saved.qvf").toStdString();
        QVERIFY(WriteSaveFile(saved, path));
        auto place = [](const Document& document) {
            const View& view = document.view();
            return std::tuple{view.originX(), view.originY(), view.scale()};
        };

        // This window reads the file before it has been shown or sized.
        MainWindowFixture atStart;
        atStart.window.OpenAtStart(path);
        atStart.window.resize(1000, 700);
        atStart.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&atStart.window));

        // This window is already shown at its size when the file is opened.
        Fixture opened;
        opened.questioner.Answer(SaveChangesAnswer::Discard); // the origin moved
        opened.files.Answer(path);
        opened.Trigger("mnuOpen");
        QCOMPARE(place(atStart.document), place(opened.document));
        // A scale other than the saved 37 shows the view was fitted rather than taken from the
        // file.
        QVERIFY(atStart.document.view().scale() != 37);
        opened.Trigger("mnuFit");
        QCOMPARE(place(atStart.document), place(opened.document));
        QVERIFY(!atStart.document.modified());
    }

    // The legend stands at the foot of the canvas whatever its height, and a press that starts
    // on a label pans with the middle button as anywhere else.
    void aResizedWindowLaysTheDrawingOutAgainAndLabelsLetTheMouseThrough() {
        // Growing the window by 200 pixels must move the foot legend down by more than 100 pixels
        // yet keep it inside the canvas.
        Fixture f;
        f.Triangle();
        f.Trigger("mnuSolve");
        auto legendTop = [&] { return f.window.canvasWidget()->Label("lblLegend4")->top; };
        double before = legendTop();
        f.window.resize(1000, 900);
        QApplication::processEvents();
        double twipsPerPixel = TwipsPerPixel(f.window);
        QVERIFY(legendTop() > before + 100 * twipsPerPixel);
        QVERIFY(legendTop() < f.window.canvasWidget()->height() * twipsPerPixel);

        // An offset of (3,5) pixels from the label's top-left puts the press inside the label
        // itself.
        std::optional<CanvasLabel> label = f.window.canvasWidget()->Label("lblNode3");
        QVERIFY(label);
        QPoint on =
            (f.window.canvasWidget()->ToPixels(label->left, label->top) + QPointF(3, 5)).toPoint();
        QVERIFY(f.window.canvasWidget()->LabelAt(on));
        double originX = f.document.view().originX();
        f.Send(QEvent::MouseButtonPress, on, Qt::MiddleButton, Qt::MiddleButton);
        f.Send(QEvent::MouseMove, on + QPoint(40, 0), Qt::NoButton, Qt::MiddleButton);
        f.Send(QEvent::MouseButtonRelease, on + QPoint(40, 0), Qt::MiddleButton, Qt::NoButton);
        // A 40-pixel middle-button drag pans the origin by exactly 40 pixels' worth of twips, even
        // though the press began on a label.
        QCOMPARE(f.document.view().originX(), originX + 40 * twipsPerPixel);
    }

    // The window cannot shrink below its minimum width. The output box's left edge leaves at least
    // half the canvas, with one pixel of slack for rounding.
    void theOutputBoxNeverCoversMoreThanHalfTheCanvas() {
        Fixture f;
        f.window.resize(150, 120);
        QVERIFY(f.window.width() >= f.window.minimumWidth());
        double twipsPerPixel = TwipsPerPixel(f.window);
        double canvasWidth = f.window.canvasWidget()->width() * twipsPerPixel;
        QVERIFY(f.window.outputLeft() >= 0);
        QVERIFY(canvasWidth - f.window.outputLeft() <= canvasWidth / 2 + twipsPerPixel);
    }
};

} // namespace quervale

// Creates the application and runs every private slot as a test. The moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(quervale::CanvasWindowTest)
#include "CanvasWindowTest.moc"
