// SPDX-License-Identifier: GPL-3.0-or-later
// The elements window opened from the real main window on the offscreen platform: its lists,
// their popup menus, removal with the canvas redrawn, and the lists following the model.
#include "../support/ExtremeTrusses.h"
#include "../support/MainWindowFixture.h"
#include "platform/CanvasWidget.h"

#include "platform/Twips.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <cmath>

namespace quervale {

class ElementsWindowTest : public QObject {
    Q_OBJECT

    // Elements are entered through the main window's prompted commands, so that the canvas
    // holds the labels that a removal takes away and redraws.
    struct Fixture : MainWindowFixture {
        // The origin is set on the document directly, with no click. Nothing waits for the window
        // to become active here; the one test that sends a key waits for that itself.
        Fixture() {
            window.resize(1000, 700);
            window.show();
            document.SetOrigin(1500, 9000);
        }
        // Each helper queues the answers its prompt will ask for, then triggers the command that
        // asks them; node numbers are typed as text, as a user would type them.
        void Node(const char* x, const char* y) {
            prompter.Answer({x, y});
            Trigger("mnuNode");
        }
        void Member(const char* first, const char* second) {
            prompter.Answer({first, second});
            Trigger("mnuMember");
        }
        void Force(const char* node, const char* magnitude, const char* angle) {
            prompter.Answer({node, magnitude, angle});
            Trigger("mnuForce");
        }
        void Support(const char* command, const char* node) {
            prompter.Answer({node});
            Trigger(command);
        }
        // Opens through the command; the returned reference takes for granted that the command
        // left a window in place.
        ElementsWindow& Open() {
            Trigger("mnuElements");
            return *window.elementsWindow();
        }
        // Gives nullopt when no label of that name is on the canvas, which is how the tests check
        // that a renumbering dropped the last label.
        std::optional<std::string> Caption(const std::string& label) const {
            auto found = window.canvasWidget()->Label(label);
            return found ? std::optional(found->caption) : std::nullopt;
        }
    };

    // Each row as its cells joined by "|".
    static QStringList Rows(const ElementsWindow& form, ElementKind kind) {
        // Reads the list's model rather than the drawn rows, so an empty list gives an empty
        // QStringList whatever is on screen.
        QAbstractItemModel* table = form.list(kind)->model();
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells << table->index(r, c).data().toString();
            rows << cells.join('|');
        }
        return rows;
    }

    static void Select(const ElementsWindow& form, ElementKind kind, int row) {
        QTreeView* list = form.list(kind);
        // ClearAndSelect with Rows replaces any earlier selection with the whole row.
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect |
                                           QItemSelectionModel::Rows);
    }

    static int SelectedRow(const ElementsWindow& form, ElementKind kind) {
        QModelIndexList rows = form.list(kind)->selectionModel()->selectedRows();
        // Returns -1 when no row is selected.
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    // Selects the row and clicks "Remove" in the list's popup menu.
    static void RemoveRow(const ElementsWindow& form, ElementKind kind, int row) {
        Select(form, kind, row);
        // The first and only action of each popup menu is Remove, as
        // listsHaveTheirPlacesColumnsAndTooltip checks.
        form.popupMenu(kind)->actions().first()->trigger();
    }

    static int Pixels(const ElementsWindow& form, double twips) {
        // Converts twips to whole pixels at the window's own density, rounded to the nearest
        // pixel.
        return static_cast<int>(std::lround(twips / TwipsPerPixel(form)));
    }

private slots:
    void opensOnceAndClosingDestroysIt() {
        Fixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Ctrl+E opens the elements window, hence the wait above for the main window to be active
        // before the key.
        QTest::keyClick(&f.window, Qt::Key_E, Qt::ControlModifier);
        // The QPointer turns null once the window is deleted, which the close below relies on.
        QPointer<ElementsWindow> form = f.window.elementsWindow();
        QVERIFY(form != nullptr);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), QString("Truss Elements"));
        // A tool window of the main window, above it.
        QVERIFY(form->parent() == &f.window);
        QCOMPARE(form->windowType(), Qt::Tool);
        // Room for every list, and no more than a screen.
        for (ElementKind kind : kElementKinds)
            QVERIFY(form->rect().contains(form->list(kind)->geometry()));
        // boundedTo leaves the size unchanged only when it fits within the available screen in
        // both directions.
        QVERIFY(form->screen()->availableGeometry().size().boundedTo(form->size()) == form->size());
        QPoint offCentre =
            form->frameGeometry().center() - form->screen()->availableGeometry().center();
        // The frame's centre must lie within 3 pixels of the available screen's centre on each
        // axis.
        QVERIFY(std::abs(offCentre.x()) <= 3 && std::abs(offCentre.y()) <= 3);

        // A second open hands back the same window instead of making another.
        f.Open();
        QCOMPARE(f.window.elementsWindow(), form.data());

        form->close();
        // Polled, because deletion after a close can wait on the event loop.
        QTRY_VERIFY(form.isNull());
        QVERIFY(f.window.elementsWindow() == nullptr);
        f.Node("1", "2");
        // Reopening makes a new window whose list already holds the node entered while no window
        // was open.
        QCOMPARE(Rows(f.Open(), ElementKind::Node), QStringList({"1|1|2"}));
    }

    // The lists stand one below another in the order of their kinds, alike in place and width,
    // each column wide enough for its heading; the names and the menus are those the window
    // has always had.
    void listsHaveTheirPlacesColumnsAndTooltip() {
        Fixture f;
        ElementsWindow& form = f.Open();
        struct Expected {
            ElementKind kind;
            const char* name;
            QStringList headers;
            const char* menu;
            const char* remove;
        };
        const Expected lists[] = {
            {ElementKind::Member,
             "listMembers",
             {"S.No.", "Member", "Length", "Thrust"},
             "mnuMenu_Member",
             "mnuRemove_Member"},
            {ElementKind::Node, "listNodes", {"Node", "X", "Y"}, "mnuMenu_Node", "mnuRemove_Node"},
            {ElementKind::Force,
             "listForces",
             {"S.No", "Force", "Angle", "X", "Y"},
             "mnuMenu_Force",
             "mnuRemove_Force"},
            {ElementKind::Support,
             "listSupports",
             {"S.No.", "Support", "X", "Y", "Horizontal", "Vertical"},
             "mnuMenu_Support",
             "mnuRemove_Support"},
        };
        // below holds the bottom edge of the previous list, so each list must start lower than the
        // one before, in the order Member, Node, Force, Support.
        int below = 0;
        for (const Expected& e : lists) {
            QTreeView* list = form.list(e.kind);
            QCOMPARE(list->objectName(), QString(e.name));
            QVERIFY(form.rect().contains(list->geometry()));
            QVERIFY2(list->y() > below, e.name);
            below = list->geometry().bottom();
            // Every list shares the left edge and the width of the members' list.
            QCOMPARE(list->x(), form.list(ElementKind::Member)->x());
            QCOMPARE(list->width(), form.list(ElementKind::Member)->width());
            // Each list has room for at least four lines of its text.
            QVERIFY(list->height() >= 4 * list->fontMetrics().height());
            QStringList headers;
            for (int c = 0; c < list->model()->columnCount(); ++c) {
                headers << list->model()->headerData(c, Qt::Horizontal).toString();
                // Each column is at least as wide as its heading text in the header's font.
                QVERIFY2(list->header()->sectionSize(c) >=
                             list->header()->fontMetrics().horizontalAdvance(headers.back()),
                         qPrintable(headers.back()));
            }
            QCOMPARE(headers, e.headers);
            QCOMPARE(form.popupMenu(e.kind)->objectName(), QString(e.menu));
            QCOMPARE(form.popupMenu(e.kind)->actions().size(), 1);
            QCOMPARE(form.popupMenu(e.kind)->actions().first()->objectName(), QString(e.remove));
            QCOMPARE(form.popupMenu(e.kind)->actions().first()->text(), QString("Remove"));
            // Only the nodes' list has a tooltip.
            QCOMPARE(list->toolTip().isEmpty(), e.kind != ElementKind::Node);
        }
        QCOMPARE(form.list(ElementKind::Node)->toolTip(),
                 QString("Note : Make sure you have no member connected to the node you're "
                         "trying to remove."));
    }

    // Results are rounded to 3 decimals, halves to even; what the user entered is shown whole.
    void rowsShowNumbersAndRoundedResults() {
        Fixture f;
        f.Node("0", "0");
        f.Node("3", "4");
        f.Node("0.0625", "1");
        f.Member("1", "2");
        f.Member("3", "1");
        f.Force("3", "10.12345", "270");
        f.Support("mnuHinge", "3");
        f.Support("mnuRoller", "1");
        // A copy of the entered truss gets results set by hand and is put back through Use, so the
        // formatting is checked on chosen values.
        Truss solved = f.truss(); // as a solve might have left it
        solved.member(1).Thrust = 12.3456;
        solved.member(2).Thrust = 0.0625;
        solved.support(1).H = 1.41421356;
        solved.support(1).V = -2.0004;
        solved.support(2).V = -0.0004;
        f.Use(solved);
        ElementsWindow& form = f.Open();
        // Member 1 joins (0, 0) and (3, 4), so its length is 5. Member 2 joins (0.0625, 1) and (0,
        // 0), so its length is √1.00390625 = 1.00195, which shows as 1.002. A thrust of 0.0625 is
        // a half at the third decimal and rounds to the even 0.062.
        QCOMPARE(Rows(form, ElementKind::Member),
                 QStringList({"1|1\u20132|5|12.346", "2|3\u20131|1.002|0.062"}));
        QCOMPARE(Rows(form, ElementKind::Node), QStringList({"1|0|0", "2|3|4", "3|0.0625|1"}));
        // The force row keeps 10.12345 as entered and shows its node's position, 0.0625 and 1.
        QCOMPARE(Rows(form, ElementKind::Force), QStringList({"1|10.12345|270|0.0625|1"}));
        // The hinge sits at node 3. H 1.41421356 shows as 1.414, and V -2.0004 shows as -2, with
        // no trailing zeros. The roller's V -0.0004 rounds to 0 and is shown with no sign.
        QCOMPARE(Rows(form, ElementKind::Support),
                 QStringList({"1|hinge|0.0625|1|1.414|-2", "2|roller|0|0|0|0"}));
    }

    // Solved, a truss near the ends of the doubles shows numbers in every cell and in the
    // report; a member longer than the largest double says it is too large. The lengths are
    // found without squaring: nodes 4E+160 apart are 4E+160 apart.
    void trussesAtTheEndsOfTheDoublesShowNumbers() {
        Fixture f;
        ElementsWindow& form = f.Open();
        // For each extreme truss, NotANumberIn must find nothing in the report or in the rows of
        // all four lists; whatever it finds is printed with the case's name.
        for (const ExtremeTruss& c : ExtremeTrusses()) {
            f.Use(c.truss);
            f.Trigger("mnuSolve");
            std::string shown = f.window.outputText();
            for (ElementKind kind : kElementKinds)
                shown += "\n" + Rows(form, kind).join('\n').toStdString();
            QVERIFY2(NotANumberIn(shown).empty(), (c.what + ": " + NotANumberIn(shown)).c_str());
        }
        struct Case {
            Truss truss;
            QString firstMember;
        };
        // In the first case the nodes are 4E+160 apart, and squaring that gives 1.6E+321, past the
        // largest double (near 1.8E+308). So only a length found without squaring reads 4E+160. In
        // the second case the base spans 3E+308, which is beyond any double.
        for (const Case& c :
             {Case{TriangleAt({0, 0}, {4e160, 0}, {2e160, 2e160}, 10), "1|1\u20132|4E+160|5"},
              Case{TriangleAt({-1.5e308, 0}, {1.5e308, 0}, {0, 1.5e308}, 10),
                   "1|1\u20132|too large|"}}) {
            f.Use(c.truss);
            f.Trigger("mnuSolve");
            // Only a prefix is compared, so the check ends at the cell after the length.
            QCOMPARE(Rows(form, ElementKind::Member).value(0).left(c.firstMember.size()),
                     c.firstMember);
        }
    }

    void removingTheOnlyElementOfEachKind() {
        Fixture f;
        f.Node("1", "1");
        f.Node("2", "1");
        f.Member("1", "2");
        f.Force("1", "10", "90");
        f.Support("mnuHinge", "2");
        ElementsWindow& form = f.Open();
        // Node 2 is removed first although the member still ends there, since members hold points
        // rather than node numbers.
        RemoveRow(form, ElementKind::Node, 1);
        RemoveRow(form, ElementKind::Member, 0);
        RemoveRow(form, ElementKind::Force, 0);
        RemoveRow(form, ElementKind::Support, 0);
        QCOMPARE(f.truss().memberCount(), 0);
        QCOMPARE(f.truss().forceCount(), 0);
        QCOMPARE(f.truss().supportCount(), 0);
        // Removing the hinge also takes away its reaction labels.
        QCOMPARE(f.truss().reactionLabelCount(), 0);
        for (ElementKind kind : {ElementKind::Member, ElementKind::Force, ElementKind::Support})
            QVERIFY(Rows(form, kind).isEmpty());
        QCOMPARE(Rows(form, ElementKind::Node), QStringList({"1|1|1"}));
        // Of all the canvas labels, only node 1's is left.
        QCOMPARE(f.window.canvasWidget()->LabelCount(), std::size_t(1));
        QCOMPARE(f.Caption("lblNode1"), std::optional<std::string>("1"));

        // Removing the last node leaves the nodes' list and the canvas with no labels.
        RemoveRow(form, ElementKind::Node, 0);
        QCOMPARE(f.truss().nodeCount(), 0);
        QVERIFY(Rows(form, ElementKind::Node).isEmpty());
        QCOMPARE(f.window.canvasWidget()->LabelCount(), std::size_t(0));
    }

    void removingTheFirstSupportRenumbersTheReactionLabels() {
        Fixture f;
        f.Node("0", "0");
        f.Node("4", "0");
        f.Support("mnuHinge", "1");
        f.Support("mnuRoller", "2");
        // The hinge brings two reaction labels and the roller one.
        QCOMPARE(f.truss().reactionLabelCount(), 3);
        ElementsWindow& form = f.Open();
        QSignalSpy changed(f.window.documentSignals(), &DocumentSignals::changed);
        RemoveRow(form, ElementKind::Support, 0);
        // One removal emits changed exactly once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.truss().reactionLabelCount(), 1);
        QCOMPARE(f.truss().support(1).Kind, SupportKind::Roller);
        // The roller's single reaction label moves down to number 1 and reads V1; number 2 is
        // gone.
        QCOMPARE(f.Caption("lblSupportForce1"), std::optional<std::string>("V1"));
        QCOMPARE(f.Caption("lblSupportForce2"), std::nullopt);
        QCOMPARE(Rows(form, ElementKind::Support), QStringList({"1|roller|4|0|0|0"}));
    }

    // Members hold points, not node numbers: the member stays and its name follows the nodes.
    void removingANodeLeavesItsMemberDrawnAndRenamed() {
        Fixture f;
        f.Node("0", "0");
        f.Node("1", "0");
        f.Node("2", "0");
        // The member joins node 2 at (1, 0) and node 3 at (2, 0), so its length is 1.
        f.Member("2", "3");
        ElementsWindow& form = f.Open();
        QCOMPARE(Rows(form, ElementKind::Member), QStringList({"1|2\u20133|1|0"}));
        // Removing node 2 leaves (1, 0) with no node, shown as ?, while (2, 0) becomes node 2 and
        // its label is renumbered.
        RemoveRow(form, ElementKind::Node, 1);
        QCOMPARE(Rows(form, ElementKind::Node), QStringList({"1|0|0", "2|2|0"}));
        QCOMPARE(Rows(form, ElementKind::Member), QStringList({"1|?\u20132|1|0"}));
        QCOMPARE(f.Caption("lblNode2"), std::optional<std::string>("2"));
        QCOMPARE(f.Caption("lblNode3"), std::nullopt);

        // Taking the member away too redraws one line fewer, so the redraw above drew it.
        std::size_t withMember = f.window.canvasWidget()->ShapeCount();
        RemoveRow(form, ElementKind::Member, 0);
        QCOMPARE(f.window.canvasWidget()->ShapeCount(), withMember - 1);
    }

    void removingTheFirstForceRenumbersLabelsAndRowsAndKeepsTheRowSelected() {
        Fixture f;
        f.Node("0", "0");
        f.Force("1", "10", "90");
        f.Force("1", "20", "0");
        f.Force("1", "30", "270");
        ElementsWindow& form = f.Open();
        // The second and third forces move up to labels 1 and 2. The selection stays on row 0,
        // which now holds the force of 20.
        RemoveRow(form, ElementKind::Force, 0);
        QCOMPARE(f.Caption("lblForce1"), std::optional<std::string>("20"));
        QCOMPARE(f.Caption("lblForce2"), std::optional<std::string>("30"));
        QCOMPARE(f.Caption("lblForce3"), std::nullopt);
        QCOMPARE(Rows(form, ElementKind::Force), QStringList({"1|20|0|0|0", "2|30|270|0|0"}));
        QCOMPARE(SelectedRow(form, ElementKind::Force), 0);

        // The selected row is the last one: it goes with its element and nothing stays selected.
        RemoveRow(form, ElementKind::Force, 1);
        QCOMPARE(Rows(form, ElementKind::Force), QStringList({"1|20|0|0|0"}));
        QCOMPARE(SelectedRow(form, ElementKind::Force), -1);
    }

    void removeWithoutASelectedRowDoesNothing() {
        Fixture f;
        f.Node("0", "0");
        ElementsWindow& form = f.Open();
        QSignalSpy changed(f.window.documentSignals(), &DocumentSignals::changed);
        // With no row selected, Remove must leave the model alone and emit no changed.
        form.list(ElementKind::Node)->clearSelection();
        form.popupMenu(ElementKind::Node)->actions().first()->trigger();
        // Triggering Remove on the members' list, which has no rows, must also do nothing.
        form.popupMenu(ElementKind::Member)->actions().first()->trigger(); // an empty list
        QCOMPARE(f.truss().nodeCount(), 1);
        QCOMPARE(f.Caption("lblNode1"), std::optional<std::string>("1"));
        QCOMPARE(changed.count(), 0);
    }

    void listsFollowEveryChangeInTheMainWindow() {
        Fixture f;
        f.Node("0", "0");
        f.Node("4", "0");
        ElementsWindow& form = f.Open();
        // Row 1 must stay selected as rows are added below it.
        Select(form, ElementKind::Node, 1);

        f.Node("2", "2");
        QCOMPARE(Rows(form, ElementKind::Node), QStringList({"1|0|0", "2|4|0", "3|2|2"}));
        QCOMPARE(SelectedRow(form, ElementKind::Node), 1);

        f.Member("1", "2");
        f.Member("2", "3");
        f.Member("3", "1");
        f.Force("3", "10", "270");
        f.Support("mnuHinge", "1");
        f.Support("mnuRoller", "2");
        f.Trigger("mnuSolve");
        // Member 2 runs from (4, 0) to (2, 2), so its length is √8 = 2.828. Each inclined bar
        // carries -7.071, and each support -5 vertically.
        QCOMPARE(
            Rows(form, ElementKind::Member),
            QStringList({"1|1\u20132|4|5", "2|2\u20133|2.828|-7.071", "3|3\u20131|2.828|-7.071"}));
        QCOMPARE(Rows(form, ElementKind::Support),
                 QStringList({"1|hinge|0|0|0|-5", "2|roller|4|0|0|-5"}));

        // Clear empties every list and drops the selection.
        f.Trigger("mnuClear");
        for (ElementKind kind : kElementKinds)
            QVERIFY(Rows(form, kind).isEmpty());
        QCOMPARE(SelectedRow(form, ElementKind::Node), -1);
    }

    // Values of a solve that no longer hold are greyed, with a tip saying why, until an undo
    // brings back the truss they were found for.
    void staleResultsAreGreyedUntilUndoneBackToTheirTruss() {
        Fixture f;
        f.Node("0", "0");
        f.Node("4", "0");
        f.Member("1", "2");
        f.Support("mnuHinge", "1");
        f.Support("mnuRoller", "2");
        f.Trigger("mnuSolve");
        ElementsWindow& form = f.Open();
        // A cell counts as greyed whenever its model supplies any foreground colour for it.
        auto greyed = [&](ElementKind kind, int column) {
            return form.list(kind)->model()->index(0, column).data(Qt::ForegroundRole).isValid();
        };
        QVERIFY(!greyed(ElementKind::Member, 3));
        // After a node is added, the thrust in column 3 and the vertical reaction in column 5
        // belong to a truss that is no longer there, so both are greyed.
        f.Node("2", "2");
        QVERIFY(greyed(ElementKind::Member, 3));
        QVERIFY(greyed(ElementKind::Support, 5));
        QVERIFY(!greyed(ElementKind::Member, 2)); // a length always holds
        QVERIFY(!form.list(ElementKind::Member)
                     ->model()
                     ->index(0, 3)
                     .data(Qt::ToolTipRole)
                     .toString()
                     .isEmpty());
        // Undo takes the node away again, so the results fit the truss once more and lose their
        // grey.
        f.Trigger("mnuUndo");
        QVERIFY(!greyed(ElementKind::Member, 3));
        QVERIFY(!greyed(ElementKind::Support, 5));
    }

    // A row chosen in a list selects its element on the canvas and the status bar names it; an
    // element clicked on the canvas has its row chosen, and no row of another list stays so.
    void theSelectionIsOneOnTheCanvasAndInTheLists() {
        Fixture f;
        f.Node("0", "0");
        f.Node("4", "0");
        f.Node("2", "2");
        f.Member("1", "3");
        f.Member("3", "2");
        ElementsWindow& form = f.Open();
        auto* named = f.window.findChild<QLabel*>("selectionLabel");
        QVERIFY(named != nullptr);
        QTreeView* members = form.list(ElementKind::Member);
        // Choosing row 1 picks member 2, from node 3 to node 2, and the canvas overlay draws its
        // highlight.
        members->setCurrentIndex(members->model()->index(1, 0));
        QCOMPARE(named->text(), QString("Member 2 (node 3 \u2013 node 2)"));
        QVERIFY(!f.window.canvasWidget()->overlay().lines.empty());

        const View& view = f.document.view();
        double twipsPerPixel = TwipsPerPixel(f.window);
        // Node 1 is at model (0, 0), so its pixel is the view origin turned into pixels.
        QPoint nodeOne(qRound(view.originX() / twipsPerPixel),
                       qRound(view.originY() / twipsPerPixel));
        QTest::mouseClick(f.window.canvasWidget(), Qt::LeftButton, Qt::NoModifier, nodeOne);
        QCOMPARE(named->text(), QString("Node 1 at (0, 0)"));
        // The canvas click selects row 0 of the nodes and clears the member row chosen before.
        QCOMPARE(SelectedRow(form, ElementKind::Node), 0);
        QCOMPARE(SelectedRow(form, ElementKind::Member), -1);

        // Escape on the canvas clears the selection, the status text and the list row.
        QTest::keyClick(f.window.canvasWidget(), Qt::Key_Escape);
        QVERIFY(named->text().isEmpty());
        QCOMPARE(SelectedRow(form, ElementKind::Node), -1);
    }

    // A right-button release anywhere in a list, below its rows too, opens that list's menu at
    // the pointer; no other button opens one.
    void rightReleaseOpensTheListsMenuAtThePointer() {
        Fixture f;
        f.Node("0", "0");
        ElementsWindow& form = f.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (ElementKind kind : kElementKinds) {
            QWidget* area = form.list(kind)->viewport();
            // This point is five pixels above the viewport's bottom, below any row; only the
            // nodes' list has a row at all.
            const QPoint belowTheRows(30, area->height() - 5);
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
                // Left and middle clicks open no menu in any list.
                QTest::mouseClick(area, button, Qt::NoModifier, belowTheRows);
                for (ElementKind other : kElementKinds)
                    QVERIFY(!form.popupMenu(other)->isVisible());
            }
            // The menu must open at the release point in global coordinates, and only this list's
            // menu may show.
            QTest::mouseClick(area, Qt::RightButton, Qt::NoModifier, belowTheRows);
            QMenu* menu = form.popupMenu(kind);
            QVERIFY(menu->isVisible());
            QCOMPARE(menu->pos(), area->mapToGlobal(belowTheRows));
            for (ElementKind other : kElementKinds)
                QCOMPARE(form.popupMenu(other)->isVisible(), other == kind);
            // The menu is closed before the next list, so each check sees only the menu just
            // opened.
            menu->close();
        }
    }

    void resizingWidensTheListsAndNothingElse() {
        Fixture f;
        ElementsWindow& form = f.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto geometries = [&form] {
            QList<QRect> rects;
            for (ElementKind kind : kElementKinds)
                rects << form.list(kind)->geometry();
            return rects;
        };
        for (ElementKind kind : kElementKinds)
            QVERIFY(form.rect().contains(form.list(kind)->geometry()));

        QList<QRect> before = geometries();
        // 1000 twips in whole pixels at the window's density.
        const int wider = Pixels(form, 1000);
        form.resize(form.width() + wider, form.height());
        // Polled until the layout follows the resize; every list shares one width, so the first
        // list's width stands for all of them.
        QTRY_COMPARE(form.list(ElementKind::Member)->width(), before[0].width() + wider);
        // Each of the four lists only moves its right edge, by the same amount: adjusted(0, 0,
        // wider, 0) keeps its top-left corner and its height.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(geometries()[i], before[i].adjusted(0, 0, wider, 0));

        QList<QRect> widened = geometries();
        const int taller = form.height() + 200;
        // A taller window leaves every list in the same place and at the same size.
        form.resize(form.width(), taller);
        QTRY_COMPARE(form.height(), taller);
        QCOMPARE(geometries(), widened);
    }
};

} // namespace quervale

QTEST_MAIN(quervale::ElementsWindowTest)
#include "ElementsWindowTest.moc"
