// SPDX-License-Identifier: GPL-3.0-or-later
// One element table of the model seen as rows and columns for a list view.
#pragma once

#include "model/ElementKind.h"
#include "model/PointTable.h"
#include "model/Truss.h"

#include <QAbstractTableModel>

#include <optional>
#include <string>

namespace quervale {

// Row r shows element r + 1, its texts made when the view asks for them, so filling a list
// of 32,767 elements costs no more than the rows on screen. The number of rows changes only
// in Refill: views need to be told before rows come or go.
class ElementListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ElementListModel(const Truss& truss, ElementKind kind, QObject* parent = nullptr);

    // Brings the rows in step with the model: rows past the new count go, new rows come at
    // the end, and every row shows the element of its number afresh. A selected row thus stays
    // selected, on the same number, for as long as that number exists.
    void Refill();

    // Whether the values of the last solve were found for an earlier state of the truss: they
    // are then shown greyed, at the next Refill.
    void SetResultsStale(bool stale) { stale_ = stale; }
    // Whether the column holds what a solve writes.
    bool IsResultColumn(int column) const;

    // The text of a cell; the row's own text is the element's number.
    std::string Text(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::string EndsText(const Member& member) const;

    const Truss& truss_;
    ElementKind kind_;
    int rows_ = 0;
    bool stale_ = false;
    // The nodes at members' ends as they were at the last Refill; members only. Built once per
    // fill, it keeps naming the rows on screen from costing a scan of every node each.
    std::optional<PointTable> points_;
};

} // namespace quervale
