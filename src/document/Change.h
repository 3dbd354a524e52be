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

struct Change {
    ChangeKind kind = ChangeKind::Cleared;
    int number = 0; // the element added or removed, by its number at that moment
};

} // namespace quervale
