// SPDX-License-Identifier: GPL-3.0-or-later
// The elements window: the model's four tables as lists, and the removal of one element.
#pragma once

#include "app/ElementListModel.h"
#include "canvas/HitTest.h"
#include "model/ElementKind.h"
#include "platform/DocumentSignals.h"
#include "platform/Twips.h"

#include <QWidget>

#include <array>

class QMenu;
class QTreeView;

namespace quervale {

// The lists follow every change of the document, this window's own removals included, so that
// a row always names the element that Remove takes out. A tool window of its owner, above it;
// Esc closes it.
class ElementsWindow : public QWidget {
    Q_OBJECT

public:
    explicit ElementsWindow(DocumentSignals& changes, QWidget* owner = nullptr);

    QTreeView* list(ElementKind kind) const { return ListOf(kind).view; }
    ElementListModel* table(ElementKind kind) const { return ListOf(kind).table; }
    QMenu* popupMenu(ElementKind kind) const { return ListOf(kind).menu; }

    // Removes the element of the list's selected row; nothing without a selected row.
    void Remove(ElementKind kind);

    // Selects the element's row, and no row of the other lists; none for nothing. Does not
    // tell elementChosen: the selection came from elsewhere.
    void ShowSelection(const std::optional<ElementRef>& element);

signals:
    // The user chose a row.
    void elementChosen(ElementRef element);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct List {
        QTreeView* view = nullptr;
        ElementListModel* table = nullptr;
        QMenu* menu = nullptr;
    };
    const List& ListOf(ElementKind kind) const { return lists_[static_cast<std::size_t>(kind)]; }
    void CreateList(ElementKind kind);
    void Refill();
    // A row chosen in one list: the others let go of theirs.
    void RowChosen(ElementKind kind, int row);
    void PlaceLists(double outerWidthTwips);
    int Pixels(double twips) const { return ToPixels(twips, *this); }

    Document& document_;
    std::array<List, 4> lists_;
    bool showingSelection_ = false;
};

} // namespace quervale
