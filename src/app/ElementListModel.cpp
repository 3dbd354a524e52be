// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the four element tables: numbers as general number text, results rounded, units
// in the headers, and the members' EA edited in place.
#include "app/ElementListModel.h"

#include "canvas/Canvas.h"
#include "editing/SettingEdits.h"
#include "model/NumberText.h"
#include "model/SettingValues.h"

#include <QBrush>
#include <QColor>

#include <array>
#include <span>

namespace quervale {

namespace {

// A header's unit: none, a length, or a force (EA is a force too: E times an area).
enum class Measure { None, Length, Force };

struct Column {
    const char* name;
    Measure measure;
};

constexpr auto kUnitless = Measure::None;
constexpr auto kInLength = Measure::Length;
constexpr auto kInForce = Measure::Force;
constexpr std::array<Column, 5> kMemberColumns{{{"S.No.", kUnitless},
                                                {"Member", kUnitless},
                                                {"Length", kInLength},
                                                {"Thrust", kInForce},
                                                {"EA", kInForce}}};
constexpr std::array<Column, 3> kNodeColumns{
    {{"Node", kUnitless}, {"X", kInLength}, {"Y", kInLength}}};
constexpr std::array<Column, 5> kForceColumns{{{"S.No", kUnitless},
                                               {"Force", kInForce},
                                               {"Angle", kUnitless},
                                               {"X", kInLength},
                                               {"Y", kInLength}}};
constexpr std::array<Column, 6> kSupportColumns{{{"S.No.", kUnitless},
                                                 {"Support", kUnitless},
                                                 {"X", kInLength},
                                                 {"Y", kInLength},
                                                 {"Horizontal", kInForce},
                                                 {"Vertical", kInForce}}};
constexpr int kEaColumn = 4;

std::span<const Column> ColumnsOf(ElementKind kind) {
    switch (kind) {
    case ElementKind::Member:
        return kMemberColumns;
    case ElementKind::Node:
        return kNodeColumns;
    case ElementKind::Force:
        return kForceColumns;
    case ElementKind::Support:
        return kSupportColumns;
    }
    return {};
}

// Results are shown to 3 decimals; the values the user typed or clicked are shown whole.
std::string Rounded(double value) {
    return GeneralNumberText(RoundToDecimals(value, 3));
}

} // namespace

// The first node at each end, "1–25", so that no name reads two ways; "?" for an end at no node.
std::string ElementListModel::EndsText(const Member& member) const {
    auto node = [this](const Point& end) {
        int point = points_->Find(end);
        return point != 0 ? GeneralNumberText(point) : std::string("?");
    };
    return node(member.End1) + "\u2013" + node(member.End2);
}

ElementListModel::ElementListModel(const Model& model, ElementKind kind, QObject* parent)
    : QAbstractTableModel(parent), model_(model), truss_(model.truss), kind_(kind) {
    if (kind_ == ElementKind::Member)
        points_.emplace(truss_);
}

void ElementListModel::Refill() {
    if (kind_ == ElementKind::Member)
        points_.emplace(truss_);
    int count = truss_.countOf(kind_);
    if (count < rows_) {
        beginRemoveRows(QModelIndex(), count, rows_ - 1);
        rows_ = count;
        endRemoveRows();
    } else if (count > rows_) {
        beginInsertRows(QModelIndex(), rows_, count - 1);
        rows_ = count;
        endInsertRows();
    }
    // Any row's texts may have changed (a removed node renames members, Solve writes results).
    // A layout change has the views ask for the rows on screen again; a dataChanged over every
    // row would have them measure each of 32,767 rows first.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
    // The headers name the units, which a change of the settings may have changed.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

std::string ElementListModel::Text(int row, int column) const {
    int number = row + 1;
    if (column == 0)
        return GeneralNumberText(number);
    switch (kind_) {
    case ElementKind::Member: {
        const Member& m = truss_.member(number);
        switch (column) {
        case 1:
            return EndsText(m);
        case 2:
            return Rounded(MemberLength(m));
        case 3:
            return Rounded(m.Thrust);
        default:
            return MemberEaText(m, model_.settings.defaultEa);
        }
    }
    case ElementKind::Node: {
        const Node& n = truss_.node(number);
        return GeneralNumberText(column == 1 ? n.X : n.Y);
    }
    case ElementKind::Force: {
        const Force& f = truss_.force(number);
        const double values[] = {f.Magnitude, f.Angle, f.X, f.Y};
        return GeneralNumberText(values[column - 1]);
    }
    case ElementKind::Support: {
        const Support& s = truss_.support(number);
        switch (column) {
        case 1:
            return std::string(KindWord(s));
        case 2:
            return GeneralNumberText(s.X);
        case 3:
            return GeneralNumberText(s.Y);
        case 4:
            return Rounded(s.H);
        default:
            return Rounded(s.V);
        }
    }
    }
    return {};
}

int ElementListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int ElementListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ColumnsOf(kind_).size());
}

bool ElementListModel::IsResultColumn(int column) const {
    switch (kind_) {
    case ElementKind::Member:
        return column == 3;
    case ElementKind::Support:
        return column == 4 || column == 5;
    case ElementKind::Node:
    case ElementKind::Force:
        return false;
    }
    return false;
}

QVariant ElementListModel::data(const QModelIndex& index, int role) const {
    // Between a change of the model and the Refill that follows it, a row may name an element
    // that is gone; it shows nothing rather than read past the table.
    if (!index.isValid() || index.row() >= truss_.countOf(kind_))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(Text(index.row(), index.column()));
    case Qt::EditRole:
        if (!IsEaCell(index))
            return {};
        // The member's own EA to change, or nothing to type into for the default.
        if (const Member& m = truss_.member(index.row() + 1); IsUsableEa(m.Reserved))
            return QString::fromStdString(GeneralNumberText(m.Reserved));
        return QString();
    case Qt::ForegroundRole:
        if (stale_ && IsResultColumn(index.column()))
            return QBrush(QColor(kStaleTextColour.r, kStaleTextColour.g, kStaleTextColour.b));
        return {};
    case Qt::ToolTipRole:
        if (stale_ && IsResultColumn(index.column()))
            return QStringLiteral("Out of date: press F6 to solve again");
        return {};
    default:
        return {};
    }
}

QVariant ElementListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= columnCount())
        return {};
    const Column& column = ColumnsOf(kind_)[static_cast<std::size_t>(section)];
    std::string unit;
    switch (column.measure) {
    case Measure::None:
        break;
    case Measure::Length:
        unit = model_.settings.lengthUnit;
        break;
    case Measure::Force:
        unit = model_.settings.forceUnit;
        break;
    }
    return QString::fromStdString(WithUnit(column.name, unit));
}

bool ElementListModel::IsEaCell(const QModelIndex& index) const {
    return kind_ == ElementKind::Member && index.column() == kEaColumn;
}

Qt::ItemFlags ElementListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return IsEaCell(index) ? flags | Qt::ItemIsEditable : flags;
}

bool ElementListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !IsEaCell(index) || index.row() >= truss_.countOf(kind_) ||
        !eaEditor_)
        return false;
    // The document's change refills the lists; nothing is written here.
    return eaEditor_(index.row() + 1, value.toString().toStdString());
}

} // namespace quervale
