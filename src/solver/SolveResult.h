// What a solve found, as data: forces, reactions, the order they were found in, and what went
// wrong where.
#pragma once

#include "model/Numbered.h"

#include <vector>

namespace quervale {

enum class SolveMethod { None, Joints };

enum class SolveState {
    Solved,     // every member and support that could be reached has its values
    CannotHold, // no reactions can balance the loads: nothing is solved
};

struct MemberResult {
    double force = 0; // positive is tension
    bool solved = false;
    int order = 0; // 1 for the first member found, and so on; 0 when not solved
};

struct SupportResult {
    double H = 0; // positive toward +x
    double V = 0; // positive downward
    bool hFound = false;
    bool vFound = false;
    bool solved = false; // every component the support has was found
};

// One step of the report, in the order it happened.
struct ReportEvent {
    enum class Kind { MemberFound, JointOutOfBalance };
    Kind kind = Kind::MemberFound;
    int member = 0;  // the member found, or the lone unknown member of an unbalanced joint
    int node = 0;    // the unbalanced joint's node
    int support = 0; // the lone unknown support of an unbalanced joint
};

struct SolveResult {
    SolveState state = SolveState::Solved;
    SolveMethod method = SolveMethod::None;
    Numbered<MemberResult> members;
    Numbered<SupportResult> supports;
    std::vector<ReportEvent> events;
};

} // namespace quervale
