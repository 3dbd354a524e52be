// SPDX-License-Identifier: GPL-3.0-or-later
// What a change of the document was, as its listeners hear it: what changed, how, and which
// element.
#pragma once

#include "model/ElementKind.h"

#include <optional>

namespace quervale {

// The first four are the element kinds, in the order of ElementKind.
enum class Subject {
    Member,
    Node,
    Force,
    Support,
    Truss,    // all its elements at once: Removed is Clear; the view stays
    Model,    // Replaced: read from a file (Load, Open); Restored: a step undone or redone
    Origin,   // Moved
    Scale,    // Replaced: its text, which the scale follows when the text gives one
    View,     // Moved: zoomed, panned, or asked to be drawn again at the view as it stands
    Path,     // Replaced: the model belongs to another file
    Results,  // Replaced: the results of a solve were written into the truss
    Settings, // Replaced: the default EA or a unit name
    File,     // Saved: written to its file, so nothing is unsaved now
};

enum class Action {
    Added,    // appended at the end of its table: the numbers of those before it stay
    Removed,  // the elements after it move down one number
    Moved,    // a node with the member ends, forces and supports at its point; the origin; the view
    Replaced, // took the place of what was there
    Restored, // anything may have changed
    Saved,
};

struct Change {
    Subject subject = Subject::Truss;
    Action action = Action::Removed;
    int number = 0; // the element added, removed or moved, by its number at that moment
};

constexpr Subject SubjectOf(ElementKind kind) {
    return static_cast<Subject>(kind);
}
static_assert(SubjectOf(ElementKind::Member) == Subject::Member &&
              SubjectOf(ElementKind::Node) == Subject::Node &&
              SubjectOf(ElementKind::Force) == Subject::Force &&
              SubjectOf(ElementKind::Support) == Subject::Support);

// The element kind a change is about, if it is about one element.
constexpr std::optional<ElementKind> ElementOf(Subject subject) {
    for (ElementKind kind : kElementKinds)
        if (SubjectOf(kind) == subject)
            return kind;
    return std::nullopt;
}

// Whether the change may have changed the truss itself, its elements or their places, rather
// than how it is seen, its file or its results.
constexpr bool ChangesTruss(const Change& change) {
    switch (change.subject) {
    case Subject::Member:
    case Subject::Node:
    case Subject::Force:
    case Subject::Support:
    case Subject::Truss:
    case Subject::Model:
        return true;
    case Subject::Origin:
    case Subject::Scale:
    case Subject::View:
    case Subject::Path:
    case Subject::Settings:
    case Subject::Results:
    case Subject::File:
        return false;
    }
    return true;
}

// Whether the change may have changed what a solve finds or how its results read: the truss,
// or the default EA and the units. Results found before it no longer hold.
constexpr bool ChangesResults(const Change& change) {
    return ChangesTruss(change) || change.subject == Subject::Settings;
}

} // namespace quervale
