// The one entry point of the solver, the report built from its result, and writing the result
// into a truss.
#include "solver/Solve.h"

#include "model/NumberText.h"
#include "model/PointTable.h"
#include "solver/ComputeReactions.h"
#include "solver/JointSolver.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace quervale {

namespace {

constexpr const char* kLineEnd = "\r\n";

// Lines of the report. A joint's message ends at its question mark; whatever follows starts
// on a line of its own.
class ReportWriter {
public:
    explicit ReportWriter(const Truss& truss) : truss_(truss), points_(truss) {}

    void MemberLine(int member, double force) {
        // One line per solved member, so it is put together in a buffer and appended at once.
        StartLine();
        const Member& m = truss_.member(member);
        std::string value = RoundedNumberText(force, 3);
        std::array<char, 128> line;
        char* last = line.data() + line.size() - value.size() - 3;
        char* end = std::copy_n("Member ", 7, line.data());
        end = points_.WriteMemberName(end, last, points_.Find(m.End1), points_.Find(m.End2));
        if (end == nullptr) {
            text_ += "Member " + Name(member) + "=" + value + kLineEnd;
            return;
        }
        *end++ = '=';
        end = std::copy(value.begin(), value.end(), end);
        end = std::copy_n(kLineEnd, 2, end);
        text_.append(line.data(), end);
    }

    void JointMessage(const ReportEvent& event) {
        text_ += kLineEnd;
        text_ += "Something went wrong at node ";
        text_ += GeneralNumberText(event.node);
        if (event.member != 0)
            text_ += " for member " + Name(event.member);
        else if (event.support != 0)
            text_ += " for support " + GeneralNumberText(event.support);
        text_ += kLineEnd;
        text_ += "Something wrong with the system?";
        midLine_ = true;
    }

    void Line(const std::string& line) {
        StartLine();
        text_ += line;
        text_ += kLineEnd;
    }

    std::string Name(int member) const { return points_.MemberName(truss_.member(member)); }
    void Reserve(std::size_t size) { text_.reserve(size); }
    std::string Take() { return std::move(text_); }

private:
    void StartLine() {
        if (midLine_)
            text_ += kLineEnd;
        midLine_ = false;
    }

    const Truss& truss_;
    PointTable points_;
    std::string text_;
    bool midLine_ = false;
};

} // namespace

SolveResult Solve(const Truss& truss) {
    std::optional<Numbered<SupportResult>> reactions = ComputeReactions(truss);
    if (!reactions) {
        SolveResult result;
        result.state = SolveState::CannotHold;
        result.members = Numbered<MemberResult>(truss.memberCount());
        result.supports = Numbered<SupportResult>(truss.supportCount());
        return result;
    }
    JointSolver joints(truss, std::move(*reactions));
    return joints.SolveJoints();
}

std::string ReportText(const SolveResult& result, const Truss& truss) {
    switch (result.state) {
    case SolveState::CannotHold:
        return kSupportsCannotHoldMessage;
    case SolveState::Solved:
        break;
    }
    ReportWriter report(truss);
    report.Reserve(32 * static_cast<std::size_t>(truss.memberCount()));
    for (const ReportEvent& event : result.events) {
        switch (event.kind) {
        case ReportEvent::Kind::MemberFound:
            report.MemberLine(event.member, result.members[event.member].force);
            break;
        case ReportEvent::Kind::JointOutOfBalance:
            report.JointMessage(event);
            break;
        }
    }
    for (int k = 1; k <= truss.memberCount(); ++k)
        if (!result.members[k].solved)
            report.Line("Member " + report.Name(k) + " not solved");
    for (int s = 1; s <= truss.supportCount(); ++s)
        if (!result.supports[s].solved)
            report.Line("Support " + GeneralNumberText(s) + " not solved");
    return report.Take();
}

void ApplySolveResult(const SolveResult& result, Truss& truss) {
    for (int k = 1; k <= truss.memberCount(); ++k)
        if (result.members[k].solved)
            truss.member(k).Thrust = result.members[k].force;
    for (int s = 1; s <= truss.supportCount(); ++s) {
        const SupportResult& found = result.supports[s];
        Support& support = truss.support(s);
        if (found.hFound)
            support.H = found.H;
        if (found.vFound)
            support.V = found.V;
        support.Solved = found.solved;
    }
}

} // namespace quervale
