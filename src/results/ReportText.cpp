// SPDX-License-Identifier: GPL-3.0-or-later
// The report built from a solve's result, and the names members go by in it.
#include "results/ReportText.h"

#include "model/LineEnd.h"
#include "model/MemberName.h"
#include "model/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace quervale {

namespace {

// The most moving nodes a report names; the rest are counted.
constexpr std::size_t kNodesNamed = 20;

// Writes the member's name into [first, first + kMemberNameSize) and returns its end.
char* WriteMemberName(char* first, const SolveResult& result, int member) {
    const MemberResult& m = result.members[member];
    // The qualified call reaches the model's overload rather than this one.
    return quervale::WriteMemberName(first, member, m.node1, m.node2);
}

// The words that follow "Force N" in a load fault line.
std::string_view Reason(ForceFault fault) {
    switch (fault) {
    case ForceFault::AtNoNode:
        return " is at no node";
    case ForceFault::AtNoFinitePlace:
        return " is at no finite place";
    case ForceFault::NotFinite:
        return " has no finite size or direction";
    }
    return "";
}

// Lines of the report. A joint's message ends at its question mark; whatever follows starts
// on a line of its own.
class ReportWriter {
public:
    // Reserves the caller's estimate up front so appends seldom reallocate.
    ReportWriter(const SolveResult& result, std::size_t reserve) : result_(result) {
        text_.reserve(reserve);
    }

    void Line(std::string_view line) {
        // Ends a joint message's question line, if one is open, before this line starts.
        StartLine();
        text_ += line;
        text_ += kLineEnd;
    }

    void MemberLine(int member) {
        StartLine();
        std::array<char, 64> line;
        // The fixed buffer holds "Member ", the name and "=" before it is appended. The force
        // follows, rounded to 3 by RoundedNumberText.
        char* end = std::copy_n("Member ", 7, line.data());
        end = WriteMemberName(end, result_, member);
        *end++ = '=';
        text_.append(line.data(), end);
        text_ += RoundedNumberText(result_.members[member].force, 3);
        text_ += kLineEnd;
    }

    void MemberNotSolved(int member) {
        StartLine();
        std::array<char, 64> line;
        char* end = std::copy_n("Member ", 7, line.data());
        end = WriteMemberName(end, result_, member);
        text_.append(line.data(), end);
        text_ += " not solved";
        text_ += FaultReason(result_.members[member].fault);
        text_ += kLineEnd;
    }

    void SupportNotSolved(int support) {
        Line("Support " + GeneralNumberText(support) + " not solved" +
             std::string(FaultReason(result_.supports[support].fault)));
    }

    void LoadFaultLine(const LoadFault& fault) {
        Line("Force " + GeneralNumberText(fault.force) + std::string(Reason(fault.fault)) +
             ": the truss cannot carry it.");
    }

    // StartLine is not called here. The leading line end either ends a previous message's open
    // question line or, after a finished line, leaves a blank line before this message.
    void JointMessageLines(const JointMessage& message) {
        text_ += kLineEnd;
        text_ += "Something went wrong at node ";
        text_ += GeneralNumberText(message.node);
        if (message.member != 0) {
            std::array<char, kMemberNameSize> name;
            text_ += " for member ";
            text_.append(name.data(), WriteMemberName(name.data(), result_, message.member));
        } else if (message.support != 0) {
            text_ += " for support " + GeneralNumberText(message.support);
        }
        text_ += kLineEnd;
        text_ += "Something wrong with the system?";
        // The question line is left open. The next line written ends it; if none follows, the text
        // ends at the question mark.
        midLine_ = true;
    }

    void NodesLine(const std::vector<int>& nodes) {
        std::string line = "Nodes that can move: ";
        // Names at most kNodesNamed nodes. For example, 25 nodes give the first 20 and then " and
        // 5 more".
        const std::size_t named = std::min(nodes.size(), kNodesNamed);
        for (std::size_t i = 0; i < named; ++i) {
            line += i > 0 ? ", " : "";
            line += GeneralNumberText(nodes[i]);
        }
        if (nodes.size() > named)
            line += " and " + GeneralNumberText(static_cast<int>(nodes.size() - named)) + " more";
        Line(line);
    }

    // A line for every member and support left unsolved; only those that cannot take part
    // when `faultsOnly`.
    void UnsolvedLines(bool faultsOnly) {
        // Members and supports are numbered from 1, so both loops run to count() inclusive.
        for (int k = 1; k <= result_.members.count(); ++k) {
            const MemberResult& member = result_.members[k];
            if (!member.solved && (!faultsOnly || member.fault != MemberFault::None))
                MemberNotSolved(k);
        }
        for (int s = 1; s <= result_.supports.count(); ++s) {
            const SupportResult& support = result_.supports[s];
            if (!support.solved && (!faultsOnly || support.fault != SupportFault::None))
                SupportNotSolved(s);
        }
    }

    // Moves the text out, so the writer is spent afterwards.
    std::string Take() { return std::move(text_); }

private:
    void StartLine() {
        if (midLine_)
            text_ += kLineEnd;
        midLine_ = false;
    }

    const SolveResult& result_;
    std::string text_;
    bool midLine_ = false;
};

bool AnyFault(const SolveResult& result) {
    return std::any_of(result.members.begin(), result.members.end(),
                       [](const MemberResult& m) { return m.fault != MemberFault::None; }) ||
           std::any_of(result.supports.begin(), result.supports.end(),
                       [](const SupportResult& s) { return s.fault != SupportFault::None; });
}

std::string UnreliableLine(const SolveResult& result) {
    switch (result.unreliability) {
    // None and Unbalanced share the message that names result.unbalancedNode.
    case Unreliability::None:
    case Unreliability::Unbalanced:
        return "The forces found do not balance node " + GeneralNumberText(result.unbalancedNode) +
               ", so none is shown: the truss is too near a mechanism, or its sizes too "
               "extreme, to solve reliably.";
    case Unreliability::NearMechanism:
        return "The truss is too close to a mechanism for its forces to be found.";
    case Unreliability::NotFinite:
        return "The forces are too large to compute: they pass the largest number there is.";
    case Unreliability::Unfactorised:
        return "The equations of the whole truss could not be solved: there is not enough "
               "memory.";
    }
    return "";
}

void SolvedLines(const SolveResult& result, ReportWriter& report) {
    if (result.method == SolveMethod::Stiffness)
        report.Line(
            "Statically indeterminate: " + GeneralNumberText(result.redundants) +
            (result.redundants == 1 ? " more member or support" : " more members or supports") +
            " than needed. Forces from the stiffness method, every member with the "
            "same EA.");
    // Maps each order to the member that holds it; slot 0 is unused because orders start at 1. A
    // member that is not solved leaves its slot at 0.
    std::vector<int> byOrder(static_cast<std::size_t>(result.members.count()) + 1, 0);
    for (int k = 1; k <= result.members.count(); ++k)
        if (result.members[k].solved)
            byOrder[static_cast<std::size_t>(result.members[k].order)] = k;
    // Lists members by consecutive order from 1 and stops at the first order that no solved member
    // holds.
    for (std::size_t place = 1; place < byOrder.size() && byOrder[place] != 0; ++place)
        report.MemberLine(byOrder[place]);
    // The note follows the member lines only when the whole truss's equilibrium finished the work.
    if (result.method == SolveMethod::Equilibrium)
        report.Line(kRemainingNote);
}

} // namespace

std::string MemberName(const SolveResult& result, int member) {
    const MemberResult& m = result.members[member];
    return MemberName(member, m.node1, m.node2);
}

namespace {

// Which units the report's numbers are in, when the model names any; reports of models that
// name none read as they always have.
std::string UnitsLine(const AnalysisSettings& settings) {
    std::string line;
    // For example, forceUnit "kN" and lengthUnit "m" give "Forces in kN, lengths in m."; only "m"
    // gives "Lengths in m."; neither gives an empty string, with no line end.
    if (!settings.forceUnit.empty())
        line = "Forces in " + settings.forceUnit;
    if (!settings.lengthUnit.empty())
        line += (line.empty() ? "Lengths in " : ", lengths in ") + settings.lengthUnit;
    return line.empty() ? line : line + "." + std::string(kLineEnd);
}

} // namespace

std::string ReportText(const SolveResult& result, const Truss& truss,
                       const AnalysisSettings& settings) {
    return UnitsLine(settings) + ReportText(result, truss);
}

std::string ReportText(const SolveResult& result, const Truss& truss) {
    // Reserves about 32 characters for each member and support line, plus four more lines.
    ReportWriter report(
        result, 32 * static_cast<std::size_t>(truss.memberCount() + truss.supportCount() + 4));
    switch (result.state) {
    case SolveState::Solved:
        SolvedLines(result, report);
        break;
    case SolveState::Mechanism:
        report.Line(kMechanismMessage);
        if (!result.nodesThatCanMove.empty())
            report.NodesLine(result.nodesThatCanMove);
        break;
    case SolveState::CannotHold:
        // Without load faults, the report is the fixed message plus only the fault lines. It
        // returns early, so the general unsolved lines are skipped.
        if (result.loadFaults.empty()) {
            std::string text = kSupportsCannotHoldMessage;
            if (AnyFault(result)) {
                // The line end after the message is added only when fault lines follow. Otherwise
                // the message ends the report with no CR LF.
                text += kLineEnd;
                report.UnsolvedLines(true);
                text += report.Take();
            }
            return text;
        }
        for (const LoadFault& fault : result.loadFaults)
            report.LoadFaultLine(fault);
        break;
    case SolveState::NotReliable:
        report.Line(UnreliableLine(result));
        for (const JointMessage& message : result.jointMessages)
            report.JointMessageLines(message);
        break;
    }
    // Every path that reaches here also lists every unsolved member and support, whether or not it
    // has a fault.
    report.UnsolvedLines(false);
    return report.Take();
}

std::string_view FaultReason(MemberFault fault) {
    switch (fault) {
    case MemberFault::None:
        return "";
    case MemberFault::EndsAtNoNode:
        return ": its ends are at no node";
    case MemberFault::EndAtNoNode:
        return ": one end is at no node";
    case MemberFault::EndAtNoFinitePlace:
        return ": an end is at no finite place";
    case MemberFault::EndsAtOnePoint:
        return ": both ends are at one point";
    }
    // Reached only for a value outside the named enumerators.
    return "";
}

std::string_view FaultReason(SupportFault fault) {
    switch (fault) {
    case SupportFault::None:
        return "";
    case SupportFault::AtNoNode:
        return ": it is at no node";
    case SupportFault::AtNoFinitePlace:
        return ": it is at no finite place";
    }
    return "";
}

} // namespace quervale
