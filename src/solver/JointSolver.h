// The method of joints: passes over the nodes that find member forces and open reactions.
#pragma once

#include "model/Model.h"
#include "model/PointTable.h"
#include "solver/OpenReactions.h"
#include "solver/SolverNumbers.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quervale {

class JointSolver {
public:
    // The reactions that ComputeReactions left open are unknowns at their supports' joints.
    // The model is indexed here; it must not change while this object is in use.
    JointSolver(Model& model, OpenReactions open);

    // Runs the passes and returns the output text: one line per member solved, in the order
    // found, the message of each joint that cannot balance, then a line for every member and
    // every support left unsolved. Writes Thrust of the members it solves, the reactions it
    // finds, and Solved of every support. Called once per object.
    std::string SolveJoints();

    // Whether SolveJoints solved a member, by member number (element 0 unused).
    const std::vector<bool>& solvedMembers() const { return solved_; }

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
    void StartLine();
    void AppendMessage(int node, std::string_view about);
    void ReportMember(int member);
    std::string MemberName(int member) const;

    Model& model_;
    OpenReactions open_;
    PointTable points_;

    std::vector<MemberEnds> ends_;
    // Members and supports at each point, ascending, as [start[at], start[at + 1]) slices.
    std::vector<int> membersStart_;
    std::vector<int> membersAt_;
    std::vector<int> supportsStart_;
    std::vector<int> supportsAt_;
    std::vector<Vector2> loadAt_;
    std::vector<double> loadSizeAt_;

    std::vector<bool> solved_;
    std::vector<int> changedPoints_;
    std::string output_;
    bool midLine_ = false;
};

} // namespace quervale
