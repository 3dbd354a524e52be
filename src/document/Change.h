// SPDX-License-Identifier: GPL-3.0-or-later
// What a change of the document was, as its listeners hear it.
#pragma once

namespace quervale {

enum class ChangeKind {
    NodeAdded,
    MemberAdded,
    ForceAdded,
    SupportAdded,
    NodeRemoved,
    MemberRemoved,
    ForceRemoved,
    SupportRemoved,
    Cleared,  // the truss emptied; the view stays
    Replaced, // a model read from a file took the place of the one before
    OriginMoved,
    ScaleTextChanged, // the scale follows its text when the text gives one
    PathChanged,
    Solved,      // the results of a solve were written into the truss
    Saved,       // written to its file: nothing is unsaved now
    NodeMoved,   // with the member ends, forces and supports that were at its point
    Restored,    // a step undone or redone: anything may have changed
    ViewChanged, // zoomed, panned, or asked to be drawn again at the view as it stands
};

// Whether the change may have changed the truss itself, its elements or their places, rather
// than how it is seen, its file or its results.
inline bool ChangesTruss(ChangeKind kind) {
    switch (kind) {
    case ChangeKind::NodeAdded:
    case ChangeKind::MemberAdded:
    case ChangeKind::ForceAdded:
    case ChangeKind::SupportAdded:
    case ChangeKind::NodeRemoved:
    case ChangeKind::MemberRemoved:
    case ChangeKind::ForceRemoved:
    case ChangeKind::SupportRemoved:
    case ChangeKind::NodeMoved:
    case ChangeKind::Cleared:
    case ChangeKind::Replaced:
    case ChangeKind::Restored:
        return true;
    case ChangeKind::OriginMoved:
    case ChangeKind::ScaleTextChanged:
    case ChangeKind::PathChanged:
    case ChangeKind::Solved:
    case ChangeKind::Saved:
    case ChangeKind::ViewChanged:
        return false;
    }
    return true;
}

// An element appended at the end of its table: the numbers of those before it stay.
inline bool IsAddition(ChangeKind kind) {
    return kind == ChangeKind::NodeAdded || kind == ChangeKind::MemberAdded ||
           kind == ChangeKind::ForceAdded || kind == ChangeKind::SupportAdded;
}

struct Change {
    ChangeKind kind = ChangeKind::Cleared;
    int number = 0; // the element added or removed, by its number at that moment
};

} // namespace quervale
