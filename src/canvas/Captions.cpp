// SPDX-License-Identifier: GPL-3.0-or-later
// The captions of node, force, reaction and member-force labels.
#include "canvas/Captions.h"

#include "model/NumberText.h"

namespace quervale {

std::string NodeCaption(int number) {
    return GeneralNumberText(number);
}

std::string ForceCaption(const Force& force) {
    return GeneralNumberText(force.Magnitude);
}

namespace {

// The caption is the letter followed by the number's general text, as "V" then the text of 3 for
// support 3's vertical reaction.
std::string Unsolved(char letter, int number) {
    std::string caption(1, letter);
    caption.append(GeneralNumberText(number));
    return caption;
}

} // namespace

std::string ReactionCaption(const Support& support, int number, Reaction reaction) {
    switch (reaction) {
    case Reaction::Vertical:
        return support.Solved ? RoundedNumberText(support.V, 3) : Unsolved('V', number);
    case Reaction::Horizontal:
        return support.Solved ? RoundedNumberText(support.H, 3) : Unsolved('H', number);
    }
    // Reached only for a value outside the two named reactions; such a reaction gets an empty
    // caption.
    return {};
}

std::optional<std::string> MemberForceCaption(const MemberResult& result) {
    // No caption at all, not an empty one, so the caller can tell an unsolved member apart.
    if (!result.solved)
        return std::nullopt;
    return RoundedNumberText(result.force, 3);
}

const Table<MemberResult>* ShownForces(const Table<MemberResult>* forces, const Truss& truss) {
    // Only the counts are compared: results are kept while the truss has exactly as many members
    // as there are results.
    return forces != nullptr && forces->count() == truss.memberCount() ? forces : nullptr;
}

} // namespace quervale
