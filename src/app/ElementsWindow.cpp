// SPDX-License-Identifier: GPL-3.0-or-later
// The elements window's lists, their popup menus, the resize rule and the removal.
#include "app/ElementsWindow.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTreeView>

#include <cmath>

namespace quervale {

namespace {

// The window's client size and the lists' left edge and width, in twips; Pixels turns each into
// pixels for the screen this window is on.
constexpr double kElementsClientWidth = 7635;
constexpr double kElementsClientHeight = 8280;
constexpr double kListLeft = 120;
constexpr double kListWidth = 6855;
// The lists keep this much of the window's outer width free: their left margin and the frame.
constexpr double kOuterWidthNotListed = 465;

// One list's object name, its top and height, its column widths in twips, and the object names of
// its popup menu and that menu's Remove action.
struct ListLayout {
    const char* name;
    double top;
    double height;
    double firstColumnWidth;
    double otherColumnWidth;
    const char* menuName;
    const char* removeName;
};

// In the order of ElementKind.
constexpr ListLayout kLayouts[] = {
    {"listMembers", 120, 2775, 1440, 1440, "mnuMenu_Member", "mnuRemove_Member"},
    {"listNodes", 3000, 2055, 1440, 1440, "mnuMenu_Node", "mnuRemove_Node"},
    {"listForces", 5160, 1455, 1440, 1440, "mnuMenu_Force", "mnuRemove_Force"},
    {"listSupports", 6720, 1455, 600, 1240, "mnuMenu_Support", "mnuRemove_Support"},
};

// Removing a node leaves its members in place, now attached to nothing at that end.
constexpr const char* kNodeListToolTip =
    "Note : Make sure you have no member connected to the node you're trying to remove.";

} // namespace

// The lists are created before the first Refill, since Refill reaches each list through lists_,
// and the connection below only follows changes made later.
ElementsWindow::ElementsWindow(DocumentSignals& changes, QWidget* owner)
    : QWidget(owner, Qt::Tool), document_(changes.document()) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Truss Elements"));
    resize(Pixels(kElementsClientWidth), Pixels(kElementsClientHeight));
    for (ElementKind kind : kElementKinds)
        CreateList(kind);
    Refill();
    // The lists show the truss and the last solve's values, which zooming, panning, typing a
    // path or saving leave as they are.
    connect(&changes, &DocumentSignals::changed, this, [this](const Change& change) {
        if (ChangesTruss(change) || change.subject == Subject::Results)
            Refill();
    });
    // Centring comes after resize, so rect() already has the window's final size and the window
    // lands in the middle of its screen's free area.
    QRect screen = this->screen()->availableGeometry();
    move(screen.center() - rect().center());
}

void ElementsWindow::CreateList(ElementKind kind) {
    // The kind indexes both kLayouts and lists_, so both must keep their four entries in
    // ElementKind order.
    const ListLayout& layout = kLayouts[static_cast<std::size_t>(kind)];
    List& list = lists_[static_cast<std::size_t>(kind)];

    // Model, view and menu are children of this window, so Qt deletes them with it.
    list.table = new ElementListModel(document_.truss(), kind, this);
    list.view = new QTreeView(this);
    list.view->setObjectName(QString::fromLatin1(layout.name));
    list.view->setModel(list.table);
    list.view->setRootIsDecorated(false);
    list.view->setItemsExpandable(false);
    // Uniform heights let the view size every row from one, which keeps a long list cheap
    // alongside the model's texts made on demand.
    list.view->setUniformRowHeights(true);
    list.view->setAllColumnsShowFocus(true);
    list.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    list.view->setSelectionMode(QAbstractItemView::SingleSelection);
    list.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns keep the widths set below: column 0 takes firstColumnWidth and the rest
    // otherColumnWidth, so the supports list gets 600 twips and then 1240 for each other column.
    list.view->header()->setStretchLastSection(false);
    list.view->header()->setSectionsMovable(false);
    for (int column = 0; column < list.table->columnCount(); ++column)
        list.view->header()->resizeSection(
            column, Pixels(column == 0 ? layout.firstColumnWidth : layout.otherColumnWidth));
    if (kind == ElementKind::Node)
        list.view->setToolTip(QString::fromLatin1(kNodeListToolTip));
    list.view->setGeometry(Pixels(kListLeft), Pixels(layout.top), Pixels(kListWidth),
                           Pixels(layout.height));
    // Mouse events reach the viewport, not the view itself, so the filter goes there and
    // eventFilter compares each event's target with every list's viewport.
    list.view->viewport()->installEventFilter(this);
    connect(list.view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, kind](const QModelIndex& current) {
                // Selections this window sets itself, in RowChosen and ShowSelection, are skipped
                // here so they never come back as elementChosen; clearing a selection moves the
                // current row to an invalid index, which is skipped too.
                if (!showingSelection_ && current.isValid())
                    RowChosen(kind, current.row());
            });

    // The menu's Remove acts on whichever row of this list is selected when it is triggered, not
    // on the row that was clicked.
    list.menu = new QMenu(this);
    list.menu->setObjectName(QString::fromLatin1(layout.menuName));
    QAction* remove = list.menu->addAction(QStringLiteral("Remove"));
    remove->setObjectName(QString::fromLatin1(layout.removeName));
    connect(remove, &QAction::triggered, this, [this, kind] { Remove(kind); });
}

void ElementsWindow::Refill() {
    // Values count as stale only if a solve has left results and they no longer match the truss;
    // with no results nothing is greyed.
    bool stale = document_.results() != nullptr && !document_.resultsCurrent();
    for (ElementKind kind : kElementKinds) {
        // The model applies the stale flag at its next Refill, so the flag is set first.
        ListOf(kind).table->SetResultsStale(stale);
        ListOf(kind).table->Refill();
    }
}

void ElementsWindow::RowChosen(ElementKind kind, int row) {
    // The guard keeps the clearing of the other lists from reporting their own row changes.
    showingSelection_ = true;
    for (ElementKind other : kElementKinds)
        if (other != kind)
            list(other)->selectionModel()->clear();
    showingSelection_ = false;
    // Row r names element r + 1: row 0 is element 1.
    emit elementChosen({kind, row + 1});
}

void ElementsWindow::ShowSelection(const std::optional<ElementRef>& element) {
    showingSelection_ = true;
    for (ElementKind kind : kElementKinds) {
        QTreeView* view = list(kind);
        // The element's number must be one of the list's rows: element 5 in a list of four rows
        // clears that list instead of selecting anything.
        if (element && element->kind == kind && element->number <= view->model()->rowCount()) {
            QModelIndex row = view->model()->index(element->number - 1, 0);
            view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
            view->scrollTo(row);
        } else {
            view->selectionModel()->clear();
        }
    }
    showingSelection_ = false;
}

void ElementsWindow::Remove(ElementKind kind) {
    // The lists allow a single selection, so there is at most one selected row.
    QModelIndexList selected = list(kind)->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    int number = selected.first().row() + 1;
    // The count check keeps a row that outlived its element from removing anything; the document's
    // change then refills the lists.
    if (number <= document_.truss().countOf(kind))
        document_.Remove(kind, number);
}

bool ElementsWindow::eventFilter(QObject* watched, QEvent* event) {
    // Every event is passed on, so the view still selects on the right click; only the right
    // button's release opens a menu.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* release = static_cast<QMouseEvent*>(event);
    if (release->button() != Qt::RightButton)
        return false;
    // At most one list's viewport matches, so at most one menu opens, at the pointer.
    for (const List& list : lists_)
        if (watched == list.view->viewport())
            list.menu->popup(release->globalPosition().toPoint());
    return false;
}

void ElementsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The frame's outer width in twips drives the lists' width; their heights stay as laid out.
    PlaceLists(frameGeometry().width() * TwipsPerPixel(*this));
}

void ElementsWindow::PlaceLists(double outerWidthTwips) {
    // An outer width of 7400 twips gives lists 6935 twips wide; a window narrower than 465 twips
    // leaves them as they were.
    double width = outerWidthTwips - kOuterWidthNotListed;
    if (width < 0)
        return;
    for (const List& list : lists_)
        list.view->resize(Pixels(width), list.view->height());
}

// Esc puts the window away, as it does a dialog; the fields and lists leave it to the window.
void ElementsWindow::keyPressEvent(QKeyEvent* event) {
    // Only Esc with no modifier closes; Shift+Esc and other keys go on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quervale
