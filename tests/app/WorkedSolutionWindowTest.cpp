// SPDX-License-Identifier: GPL-3.0-or-later
// The worked solution window opened from the real main window on the offscreen platform: its
// steps, the canvas pointing out the selected step's joint and members, and the window
// following the model.
#include "../support/MainWindowFixture.h"
#include "platform/CanvasWidget.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace quervale {

class WorkedSolutionWindowTest : public QObject {
    Q_OBJECT

    struct Fixture : MainWindowFixture {
        Fixture() {
            window.resize(1000, 700);
            window.show();
            document.SetOrigin(1500, 9000);
            // examples/triangle.qvf: 1 (0,0) on a hinge, 2 (4,0) on a roller, 10 down at 3.
            Truss truss;
            for (Node n : {Node{0, 0}, Node{4, 0}, Node{2, 2}})
                EXPECT(truss.Add(n));
            for (auto [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 1}})
                EXPECT(truss.Add(Member{0, truss.node(a).point(), truss.node(b).point(), 0}));
            EXPECT(truss.Add(Force{2, 2, 10, 270}));
            EXPECT(truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
            EXPECT(truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 4, 0}));
            Use(std::move(truss));
        }
        static void EXPECT(bool added) { QVERIFY2(added, "the truss takes the element"); }
        WorkedSolutionWindow& Open() {
            Trigger("mnuWorkedSolution");
            return *window.workedSolutionWindow();
        }
        const Overlay& overlay() const { return window.canvasWidget()->overlay(); }
    };

private slots:
    void ListsTheStepsAndShowsTheWholeExplanation() {
        Fixture f;
        WorkedSolutionWindow& worked = f.Open();
        QVERIFY(worked.isVisible());
        QCOMPARE(worked.steps()->count(), 2);
        QCOMPARE(worked.steps()->item(0)->text(),
                 QStringLiteral("Step 1: joint at node 1, unknown N1-2, N1-3"));
        QCOMPARE(worked.steps()->item(1)->text(),
                 QStringLiteral("Step 2: joint at node 2, unknown N2-3"));
        QVERIFY(worked.text()->toPlainText().contains(QStringLiteral("statically determinate")));
        // Nothing was solved yet: the window solves a copy, and the model stays unsolved.
        QVERIFY(!f.document.resultsCurrent());
    }

    void SelectedStepLightsItsJointAndMembersUntilClosed() {
        Fixture f;
        WorkedSolutionWindow& worked = f.Open();
        QVERIFY(f.overlay().circles.empty());
        worked.steps()->setCurrentRow(0);
        QCOMPARE(f.overlay().circles.size(), std::size_t{1});
        QCOMPARE(f.overlay().lines.size(), std::size_t{2});
        QVERIFY(worked.text()->toPlainText().contains(QStringLiteral("N1-3 = -7.071 (C)")));
        worked.steps()->setCurrentRow(1);
        QCOMPARE(f.overlay().lines.size(), std::size_t{1});

        QTest::keyClick(worked.steps(), Qt::Key_Escape);
        QVERIFY(f.window.workedSolutionWindow() == nullptr || !worked.isVisible());
        QVERIFY(f.overlay().lines.empty());
        QVERIFY(f.overlay().circles.empty());
    }

    void FollowsTheModel() {
        Fixture f;
        WorkedSolutionWindow& worked = f.Open();
        worked.steps()->setCurrentRow(0);
        // Without its roller the triangle can only turn about its hinge: no steps, and the
        // mechanism's cause instead.
        f.document.Remove(ElementKind::Support, 2);
        QCOMPARE(worked.steps()->count(), 0);
        QVERIFY(f.overlay().lines.empty());
        QVERIFY(worked.text()->toPlainText().contains(QStringLiteral("Cause: ")));
    }
};

} // namespace quervale

QTEST_MAIN(quervale::WorkedSolutionWindowTest)
#include "WorkedSolutionWindowTest.moc"
