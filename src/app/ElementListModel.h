// SPDX-License-Identifier: GPL-3.0-or-later
// One element table of the model seen as rows and columns for a list view.
#pragma once

#include "model/ElementKind.h"
#include "model/Model.h"
#include "model/PointTable.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <string>

namespace quervale {

// Row r shows element r + 1, its texts made when the view asks for them, so filling a list
// of 32,767 elements costs no more than the rows on screen. The number of rows changes only
// in Refill: views need to be told before rows come or go. Headers name the model's units. The
// members' EA column is edited in place: the editor starts from the member's own EA, empty for
// the default, and what is typed goes to the EA editor.
class ElementListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Takes a member's number and the text typed for its EA; says whether it was taken.
    using EaEditor = std::function<bool(int member, const std::string& text)>;

    ElementListModel(const Model& model, ElementKind kind, QObject* parent = nullptr);

    void SetEaEditor(EaEditor editor) { eaEditor_ = std::move(editor); }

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
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    std::string EndsText(const Member& member) const;
    bool IsEaCell(const QModelIndex& index) const;

    const Model& model_;
    const Truss& truss_;
    ElementKind kind_;
    int rows_ = 0;
    bool stale_ = false;
    // The nodes at members' ends as they were at the last Refill; members only. Built once per
    // fill, it keeps naming the rows on screen from costing a scan of every node each.
    std::optional<PointTable> points_;
    EaEditor eaEditor_;
};

} // namespace quervale
