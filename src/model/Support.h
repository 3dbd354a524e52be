// A support at a point: a hinge holds both ways, anything else acts as a roller.
#pragma once

#include <string>

namespace quervale {

struct Support {
    std::string Kind; // "hinge" or "roller"; compared exactly
    bool Solved = false;
    double H = 0; // positive toward +x
    double V = 0; // positive downward: an upward reaction of 5 is -5
    double X = 0;
    double Y = 0;
};

inline bool IsHinge(const Support& s) {
    return s.Kind == "hinge";
}

// The single rule for how many reaction labels a support carries, used by drawing, counting
// and removal alike so that the label count can never drift from the labels on screen.
inline int ReactionLabelsOf(const Support& s) {
    return IsHinge(s) ? 2 : 1;
}

} // namespace quervale
