// The elements window: the model's four tables as lists, and the removal of one element.
#pragma once

#include "canvas/Canvas.h"
#include "elements/ElementKind.h"
#include "elements/ElementTable.h"
#include "model/Model.h"
#include "platform/Twips.h"

#include <QWidget>

#include <array>

class QMenu;
class QTreeView;

namespace quervale {

// The lists read the model only when told: Refill must run after every change of the model,
// this window's own removals included, so that a row always names the element that Remove
// takes out. A removal is announced by modelChanged(); the owner passes that on to everything
// that follows the model, this window's Refill among them, so that all hear it the same way.
class Form3 : public QWidget {
    Q_OBJECT

public:
    Form3(Model& model, Canvas& canvas, QWidget* parent = nullptr);

    QTreeView* list(ElementKind kind) const { return ListOf(kind).view; }
    ElementTable* table(ElementKind kind) const { return ListOf(kind).table; }
    QMenu* popupMenu(ElementKind kind) const { return ListOf(kind).menu; }

    // Removes the element of the list's selected row, then redraws the canvas; nothing without
    // a selected row.
    void Remove(ElementKind kind);

public slots:
    void Refill();

signals:
    void modelChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct List {
        QTreeView* view = nullptr;
        ElementTable* table = nullptr;
        QMenu* menu = nullptr;
    };
    const List& ListOf(ElementKind kind) const { return lists_[static_cast<std::size_t>(kind)]; }
    void CreateList(ElementKind kind);
    void PlaceLists(double outerWidthTwips);
    int Pixels(double twips) const { return ToPixels(twips, *this); }

    Model& model_;
    Canvas& canvas_;
    std::array<List, 4> lists_;
};

} // namespace quervale
