// The method of joints: passes over the nodes that find member forces and open reactions.
#pragma once

#include "model/Geometry.h"
#include "model/PointTable.h"
#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <optional>
#include <utility>
#include <vector>

namespace quervale {

class JointSolver {
public:
    // The reactions that ComputeReactions found are known; the other components of each
    // support are unknowns at their joints. The truss must not change while this object is in
    // use.
    JointSolver(const Truss& truss, Numbered<SupportResult> reactions);

    // Runs the passes and returns what they found: the members solved in the order found, the
    // joints that cannot balance, and the reactions. Called once per object.
    SolveResult SolveJoints();

    // The forces along unit directions first and second that balance knownSum, or none when
    // the directions are too near to parallel to split it.
    static std::optional<std::pair<double, double>> SolvePair(Vector2 first, Vector2 second,
                                                              Vector2 knownSum);

private:
    enum class Outcome { Idle, Solved, Inconsistent };

    struct Unknown {
        enum class Kind { Member, Horizontal, Vertical };
        Kind kind = Kind::Member;
        int number = 0; // member or support number
        Vector2 direction;
    };

    // The points a member's ends meet (0 for none) and its unit direction from End1 toward
    // End2, used only for members that joints list.
    struct MemberEnds {
        int at1 = 0;
        int at2 = 0;
        Vector2 direction;
    };

    Outcome VisitJoint(int node);
    void Found(const Unknown& unknown, double raw, int at);
    bool HOpen(int support) const;
    bool VOpen(int support) const;

    const Truss& truss_;
    PointTable points_;
    SolveResult result_;

    Numbered<MemberEnds> ends_;
    // Members and supports at each point, ascending, as [start[at], start[at + 1]) slices.
    std::vector<int> membersStart_;
    std::vector<int> membersAt_;
    std::vector<int> supportsStart_;
    std::vector<int> supportsAt_;
    Numbered<Vector2> loadAt_;
    Numbered<double> loadSizeAt_;

    std::vector<int> changedPoints_;
    int membersFound_ = 0;
};

} // namespace quervale
