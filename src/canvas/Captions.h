// SPDX-License-Identifier: GPL-3.0-or-later
// What each label of the drawing says, one rule for the canvas, the pictures and Fit Model.
#pragma once

#include "canvas/ElementGeometry.h"
#include "model/Force.h"
#include "model/Support.h"
#include "model/Table.h"
#include "model/Truss.h"
#include "solver/SolveResult.h"

#include <optional>
#include <string>

namespace quervale {

std::string NodeCaption(int number);
// The magnitude as entered, whichever way the arrow points.
std::string ForceCaption(const Force& force);
// The value to three decimals once solved; until then "V" or "H" and the support's number.
std::string ReactionCaption(const Support& support, int number, Reaction reaction);
// The force to three decimals; none for a member that was not solved, which shows no value.
std::optional<std::string> MemberForceCaption(const MemberResult& result);

// The results the members are drawn with: those given, when there is one for each member of
// the truss, otherwise none (the truss has changed since they were found).
const Table<MemberResult>* ShownForces(const Table<MemberResult>* forces, const Truss& truss);

} // namespace quervale
