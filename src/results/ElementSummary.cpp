// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's line for a selected element.
#include "results/ElementSummary.h"

#include "model/NumberText.h"
#include "results/ForceSenseWord.h"

namespace quervale {

namespace {

// A line of words reads a true minus sign, which a hyphen beside a dash is not.
std::string WithMinus(std::string text) {
    // Only the first character is looked at, so "-7.071" becomes "−7.071" and an empty text comes
    // back as it was.
    if (!text.empty() && text.front() == '-')
        text.replace(0, 1, "\u2212");
    return text;
}

std::string General(double value) {
    return WithMinus(GeneralNumberText(value));
}

// Results are rounded to three decimals, while positions and loads keep the general form that
// General gives them.
std::string Decimals(double value) {
    return WithMinus(RoundedNumberText(value, 3));
}

std::string PointText(const Point& point) {
    return "(" + General(point.X) + ", " + General(point.Y) + ")";
}

std::string EndText(const Truss& truss, const Point& end) {
    // FindNode answering 0 is taken as no node standing at that point, so such an end reads "no
    // node" instead of a number.
    int node = truss.FindNode(end);
    return node == 0 ? std::string("no node") : "node " + GeneralNumberText(node);
}

std::string MemberSummary(const Truss& truss, int number, const ElementFindings& findings) {
    const Member& m = truss.member(number);
    std::string text = "Member " + GeneralNumberText(number) + " (" + EndText(truss, m.End1) +
                       " \u2013 " + EndText(truss, m.End2) + ")";
    // The force and its sense are added only when a result is given and marked solved; otherwise
    // the line has the member's number and ends only.
    if (findings.member != nullptr && findings.member->solved)
        text +=
            ": " + Decimals(findings.member->force) + ", " + ForceSenseWord(findings.member->force);
    return text;
}

std::string SupportSummary(const Truss& truss, int number) {
    const Support& s = truss.support(number);
    std::string text = "Support " + GeneralNumberText(number) + ", " + std::string(KindWord(s));
    // An unsolved support gives its place instead of reactions, since it has no values to show.
    if (!s.Solved)
        return text + " at " + PointText(s.point());
    // A hinge holds both ways; anything else only upright.
    if (IsHinge(s))
        text += ": H = " + Decimals(s.H) + ", V = " + Decimals(s.V);
    else
        text += ": V = " + Decimals(s.V);
    return text;
}

} // namespace

std::string ElementSummary(const Truss& truss, ElementKind kind, int number,
                           const ElementFindings& findings) {
    std::string text;
    bool withResults = false;
    // withResults decides whether "(out of date)" may follow. Nodes and forces leave it false, so
    // they are never marked stale. Members and supports set it exactly when their summary shows
    // solved values.
    switch (kind) {
    case ElementKind::Member:
        text = MemberSummary(truss, number, findings);
        withResults = findings.member != nullptr && findings.member->solved;
        break;
    case ElementKind::Node:
        text = "Node " + GeneralNumberText(number) + " at " + PointText(truss.node(number).point());
        break;
    case ElementKind::Force: {
        const Force& f = truss.force(number);
        text = "Force " + GeneralNumberText(number) + ": " + General(f.Magnitude) + " at " +
               General(f.Angle) + "\u00b0 at " + PointText(f.point());
        break;
    }
    case ElementKind::Support:
        text = SupportSummary(truss, number);
        withResults = truss.support(number).Solved;
        break;
    }
    if (withResults && findings.stale)
        text += " (out of date)";
    return text;
}

} // namespace quervale
