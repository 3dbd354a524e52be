// SPDX-License-Identifier: GPL-3.0-or-later
// Looking for an earlier node or support, or for no node, at the point of the element just
// added.
#include "editing/SharedPointNote.h"

#include "model/NumberText.h"

namespace quervale {

std::string SharedPointNote(const Truss& truss, const Change& change) {
    auto note = [&](const char* kind, const char* other, int number) {
        return std::string(kind) + " " + GeneralNumberText(change.number) +
               " is at the same point as " + other + " " + GeneralNumberText(number);
    };
    // Removals and edits never get a note.
    if (change.action != Action::Added)
        return "";
    if (change.subject == Subject::Node) {
        // Any number other than the added node's own means another node already holds its point.
        int first = truss.FindNode(truss.node(change.number).point());
        return first != change.number ? note("Node", "node", first) : "";
    }
    auto orphan = [&](const char* kind, const Point& at) {
        return truss.FindNode(at) == 0
                   ? std::string(kind) + " " + GeneralNumberText(change.number) +
                         " is at no node: it acts on no joint until a node stands there"
                   : std::string();
    };
    if (change.subject == Subject::Force)
        return orphan("Force", truss.force(change.number).point());
    if (change.subject == Subject::Support) {
        Point at = truss.support(change.number).point();
        // The no-node note comes before the shared-support note. Only supports numbered below the
        // new one are checked, lowest first, so support 3 on the point of support 1 is reported
        // against support 1.
        if (std::string note = orphan("Support", at); !note.empty())
            return note;
        for (int s = 1; s < change.number; ++s)
            if (SamePoint(truss.support(s).point(), at))
                return note("Support", "support", s);
    }
    return "";
}

} // namespace quervale
