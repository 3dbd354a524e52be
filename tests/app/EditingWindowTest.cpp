// SPDX-License-Identifier: GPL-3.0-or-later
// Building a truss in the real main window with keys and mouse clicks only.
#include "../support/MainWindowFixture.h"
#include "platform/CanvasWidget.h"

#include "platform/Twips.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace quervale {

// Each test builds its own Fixture, so every test starts from a fresh main window.
class EditingWindowTest : public QObject {
    Q_OBJECT

    struct Fixture : MainWindowFixture {
        // Waits until the shown window is active, because each test then drives it with key clicks
        // sent to the window.
        Fixture() {
            window.resize(1000, 700);
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        // The canvas pixel of a model point, for the origin set by SetOrigin below.
        QPoint PixelOf(double x, double y) const {
            // Model x runs right and y runs up from the origin, while pixels run down, hence the
            // minus. With originX 1500 twips, a scale of 1000 twips per unit and 15 twips per
            // pixel, x = 4 gives (1500 + 4000) / 15 = 366.7, which rounds to 367.
            double twipsPerPixel = TwipsPerPixel(window);
            const View& view = document.view();
            return QPoint(qRound((view.originX() + x * view.scale()) / twipsPerPixel),
                          qRound((view.originY() - y * view.scale()) / twipsPerPixel));
        }
        // Keys go to the main window, where its shortcuts see them; clicks go to the canvas
        // widget, at pixels relative to it.
        void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(&window, key, modifiers);
        }
        void Click(QPoint pixel, Qt::MouseButton button = Qt::LeftButton) {
            QTest::mouseClick(window.canvasWidget(), button, Qt::NoModifier, pixel);
        }
        // Arms the origin command, then the click makes that pixel the canvas point of model (0,
        // 0), which PixelOf reads back from the view.
        void SetOrigin(QPoint pixel) {
            Trigger("mnuOrigin");
            Click(pixel);
        }
    };

private slots:
    void buildsAndSolvesATriangleByKeysAndClicks() {
        Fixture f;
        f.SetOrigin(QPoint(100, 400));
        // A triangle with a 4-unit base and its apex 2 up over the middle.
        const QPoint n1 = f.PixelOf(0, 0), n2 = f.PixelOf(4, 0), n3 = f.PixelOf(2, 2);
        // F1 arms a single placement, so it is pressed again before every node.
        for (QPoint node : {n1, n2, n3}) {
            f.Key(Qt::Key_F1);
            f.Click(node);
        }
        // F2 then two clicks joins the nodes under them; the three pairs close the triangle.
        for (auto [a, b] : {std::pair{n1, n2}, {n2, n3}, {n3, n1}}) {
            f.Key(Qt::Key_F2);
            f.Click(a);
            f.Click(b);
        }
        // F4 and F5 put the two supports on the base nodes; the three reaction labels counted
        // below are theirs.
        f.Key(Qt::Key_F4);
        f.Click(n1);
        f.Key(Qt::Key_F5);
        f.Click(n2);
        // The answers are queued first, because the F3 click asks at once for the force's
        // magnitude and angle.
        f.prompter.Answer({"10", "270"});
        f.Key(Qt::Key_F3);
        f.Click(n3);
        QCOMPARE(f.truss().memberCount(), 3);
        QCOMPARE(f.truss().reactionLabelCount(), 3);
        // The force sits at model (2, 2), the point under n3, so the click was turned back into
        // model units exactly.
        QCOMPARE(f.truss().force(1).X, 2.0);
        QCOMPARE(f.truss().force(1).Y, 2.0);

        f.Key(Qt::Key_F6);
        // Hinge and roller each carry 5; the bars from the hinge split that by the joint's
        // two equations, the inclined bars carry 5 / sin 45 in compression.
        QCOMPARE(f.window.outputText(),
                 std::string("Member 12=5\r\nMember 13=-7.071\r\nMember 23=-7.071\r\n"));
        QCOMPARE(f.window.canvasWidget()->Label("lblSupportForce1")->caption, std::string("-5"));
    }

    void anyButtonAndAnyModifierServe() {
        Fixture f;
        f.SetOrigin(QPoint(100, 400));
        // Holding Shift with F1 still arms a node placement.
        f.Key(Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(f.window.placement().pointer(), Pointer::Crosshair);
        QCOMPARE(f.window.canvasWidget()->cursor().shape(), Qt::CrossCursor);
        // A right click places the node too, and after the single placement the cursor is the
        // arrow again.
        f.Click(f.PixelOf(1, 1), Qt::RightButton);
        QCOMPARE(f.truss().nodeCount(), 1);
        QCOMPARE(f.window.canvasWidget()->cursor().shape(), Qt::ArrowCursor);
    }

    // With nothing armed a right click on a member opens its menu, whose Set EA... asks for that
    // member's EA; a right click elsewhere opens none, and while armed the right button places.
    void aRightClickOnAMemberOffersSetEa() {
        Fixture f;
        f.SetOrigin(QPoint(100, 400));
        // Member 1 runs along the base and member 2 up the right side at x = 4.
        f.Use([] {
            Truss truss;
            (void)truss.Add(Node{0, 0});
            (void)truss.Add(Node{4, 0});
            (void)truss.Add(Node{4, 3});
            (void)truss.Add(Member{0, {0, 0}, {4, 0}, 0});
            (void)truss.Add(Member{0, {4, 0}, {4, 3}, 0});
            return truss;
        }());
        QMenu* menu = f.window.memberMenu();
        // (2, 2) lies on neither member, so no menu opens.
        f.Click(f.PixelOf(2, 2), Qt::RightButton);
        QVERIFY(!menu->isVisible());
        // (4, 1.5) is halfway up member 2; the menu shows through the event loop, hence the
        // polling check.
        f.Click(f.PixelOf(4, 1.5), Qt::RightButton);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(f.window.memberMenuMember(), 2);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QString("Set EA\u2026"));
        menu->close();
        // Queued before the trigger, since Set EA… prompts for the value at once.
        f.prompter.Answer({"1500"});
        menu->actions().first()->trigger();
        // The EA lands in Reserved of member 2 alone.
        QCOMPARE(f.truss().member(2).Reserved, 1500.0);
        QCOMPARE(f.truss().member(1).Reserved, 0.0);
        QCOMPARE(f.prompter.asked.back().title, std::string("EA of member 2"));

        // With F1 armed, a right click on member 1 at (2, 0) places a fourth node instead of
        // opening the menu.
        f.Key(Qt::Key_F1, Qt::ShiftModifier);
        f.Click(f.PixelOf(2, 0), Qt::RightButton);
        QCOMPARE(f.truss().nodeCount(), 4);
        QVERIFY(!menu->isVisible());
    }

    void aClickOnALabelIsNoCanvasClick() {
        Fixture f;
        f.SetOrigin(QPoint(100, 400));
        f.Key(Qt::Key_F1);
        f.Click(f.PixelOf(1, 1));
        auto label = f.window.canvasWidget()->Label("lblNode1");
        QVERIFY(label.has_value());
        double twipsPerPixel = TwipsPerPixel(f.window);
        // 2 pixels right of and 4 pixels below the label's top-left corner, inside the label.
        QPoint onLabel(qRound(label->left / twipsPerPixel) + 2,
                       qRound(label->top / twipsPerPixel) + 4);
        f.Key(Qt::Key_F1);
        f.Click(onLabel);
        // The click fell on the label, so no node was added and the placement is still armed.
        QCOMPARE(f.truss().nodeCount(), 1);
        QCOMPARE(f.window.placement().pointer(), Pointer::Crosshair);
    }

    void escCancelsAnArmedOrigin() {
        Fixture f;
        // Armed with no click, so the view keeps its starting origin unless a later click sets it.
        f.Trigger("mnuOrigin");
        f.Key(Qt::Key_Escape);
        f.Key(Qt::Key_F1);
        f.Click(QPoint(200, 200));
        QCOMPARE(f.document.view().originX(), 0.0); // the click placed a node, it set no origin
        QCOMPARE(f.truss().nodeCount(), 1);
    }
};

} // namespace quervale

QTEST_MAIN(quervale::EditingWindowTest)
#include "EditingWindowTest.moc"
