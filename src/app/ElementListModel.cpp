// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the four element tables: numbers as general number text, results rounded.
#include "app/ElementListModel.h"

#include "canvas/Canvas.h"
#include "model/NumberText.h"

#include <QBrush>
#include <QColor>

#include <array>
#include <span>

namespace quervale {

namespace {

using Headers = std::span<const char* const>;

constexpr std::array kMemberHeaders{"S.No.", "Member", "Length", "Thrust"};
constexpr std::array kNodeHeaders{"Node", "X", "Y"};
constexpr std::array kForceHeaders{"S.No", "Force", "Angle", "X", "Y"};
constexpr std::array kSupportHeaders{"S.No.", "Support", "X", "Y", "Horizontal", "Vertical"};

Headers HeadersOf(ElementKind kind) {
    switch (kind) {
    case ElementKind::Member:
        return kMemberHeaders;
    case ElementKind::Node:
        return kNodeHeaders;
    case ElementKind::Force:
        return kForceHeaders;
    case ElementKind::Support:
        return kSupportHeaders;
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

ElementListModel::ElementListModel(const Truss& truss, ElementKind kind, QObject* parent)
    : QAbstractTableModel(parent), truss_(truss), kind_(kind) {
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
        default:
            return Rounded(m.Thrust);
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
    return parent.isValid() ? 0 : static_cast<int>(HeadersOf(kind_).size());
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
    return QString::fromLatin1(HeadersOf(kind_)[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags ElementListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace quervale
