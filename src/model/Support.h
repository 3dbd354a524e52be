// SPDX-License-Identifier: GPL-3.0-or-later
// A support at a point: a hinge holds both ways, anything else acts as a roller.
#pragma once

#include "model/Point.h"

#include <string>
#include <string_view>

namespace quervale {

// Save files name the kind by a word. A word other than "hinge" and "roller", which only an
// edited file can hold, is Other: it acts as a roller and is kept, so the file writes back as
// it was read.
enum class SupportKind { Hinge, Roller, Other };

struct Support {
    SupportKind Kind = SupportKind::Other;
    std::string OtherWord; // the file's word when Kind is Other
    bool Solved = false;
    double H = 0; // positive toward +x
    double V = 0; // positive downward: an upward reaction of 5 is -5
    double X = 0;
    double Y = 0;

    Point point() const { return {X, Y}; }
};

// The kind a save file's word names, compared exactly and case-sensitively.
inline void SetKindFromWord(Support& support, std::string_view word) {
    if (word == "hinge") {
        support.Kind = SupportKind::Hinge;
        support.OtherWord.clear();
    } else if (word == "roller") {
        support.Kind = SupportKind::Roller;
        support.OtherWord.clear();
    } else {
        support.Kind = SupportKind::Other;
        support.OtherWord = std::string(word);
    }
}

// The word that stands for the support's kind in files and lists.
inline std::string_view KindWord(const Support& support) {
    switch (support.Kind) {
    case SupportKind::Hinge:
        return "hinge";
    case SupportKind::Roller:
        return "roller";
    case SupportKind::Other:
        return support.OtherWord;
    }
    return support.OtherWord;
}

inline bool IsHinge(const Support& s) {
    return s.Kind == SupportKind::Hinge;
}

// The single rule for how many reaction labels a support carries, used by drawing, counting
// and removal alike so that the label count can never drift from the labels on screen.
inline int ReactionLabelsOf(const Support& s) {
    return IsHinge(s) ? 2 : 1;
}

} // namespace quervale
