// SPDX-License-Identifier: GPL-3.0-or-later
// Trusses at the ends of the doubles, every one of them a save file can hold, and the check that
// an output shows them as numbers: never "inf" or "nan" in any spelling.
#pragma once

#include "model/Truss.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

namespace quervale {

struct ExtremeTruss {
    std::string what;
    Truss truss;
};

// Three nodes, the members round them, a load at the third, a hinge at the first and a roller
// at the second.
inline Truss TriangleAt(Point a, Point b, Point c, double load, double angle = 270) {
    Truss truss;
    for (const Point& p : {a, b, c})
        (void)truss.Add(Node{p.X, p.Y});
    (void)truss.Add(Member{0, a, b, 0});
    (void)truss.Add(Member{0, b, c, 0});
    (void)truss.Add(Member{0, c, a, 0});
    (void)truss.Add(Force{c.X, c.Y, load, angle});
    (void)truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, a.X, a.Y});
    (void)truss.Add(Support{SupportKind::Roller, "", false, 0, 0, b.X, b.Y});
    return truss;
}

inline std::vector<ExtremeTruss> ExtremeTrusses() {
    // Written to 15 digits the largest double rounds up past itself, and must still read back.
    constexpr double kLargest = std::numeric_limits<double>::max();
    constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
    // A square panel without its diagonal: it can move.
    Truss panel;
    for (Point p :
         {Point{-1e300, -1e300}, Point{1e300, -1e300}, Point{1e300, 1e300}, Point{-1e300, 1e300}})
        (void)panel.Add(Node{p.X, p.Y});
    for (int i = 1; i <= 4; ++i)
        (void)panel.Add(Member{0, panel.node(i).point(), panel.node(i % 4 + 1).point(), 0});
    (void)panel.Add(Support{SupportKind::Hinge, "", false, 0, 0, -1e300, -1e300});
    (void)panel.Add(Support{SupportKind::Roller, "", false, 0, 0, 1e300, -1e300});
    (void)panel.Add(Force{1e300, 1e300, 1e300, 0});
    return {
        {"nodes 4E+160 apart", TriangleAt({0, 0}, {4e160, 0}, {2e160, 2e160}, 10)},
        {"nodes near 1E+300", TriangleAt({1e300, 1e300}, {1.4e300, 1e300}, {1.2e300, 1.2e300}, 10)},
        {"nodes near -1E+300",
         TriangleAt({-1e300, -1e300}, {-0.6e300, -1e300}, {-0.8e300, -0.8e300}, 10)},
        {"members longer than the largest double",
         TriangleAt({-1.5e308, 0}, {1.5e308, 0}, {0, 1.5e308}, 10)},
        {"nodes at the largest numbers, the largest load",
         TriangleAt({-kLargest, -kLargest}, {kLargest, -kLargest}, {0, kLargest}, kLargest)},
        {"nodes 1E-300 apart", TriangleAt({0, 0}, {4e-300, 0}, {2e-300, 2e-300}, 10)},
        {"nodes at the smallest doubles",
         TriangleAt({0, 0}, {4 * kSmallest, 0}, {2 * kSmallest, 2 * kSmallest}, 10)},
        {"load 1E+300", TriangleAt({0, 0}, {4, 0}, {2, 2}, 1e300)},
        {"load -1E+300 at 1E+300 degrees", TriangleAt({0, 0}, {4, 0}, {2, 2}, -1e300, 1e300)},
        {"the largest load", TriangleAt({0, 0}, {4, 0}, {2, 2}, kLargest)},
        {"forces past the largest double", TriangleAt({0, 0}, {4, 0}, {2, 1e-10}, kLargest)},
        {"load 1E-300", TriangleAt({0, 0}, {4, 0}, {2, 2}, 1e-300)},
        {"the smallest load", TriangleAt({0, 0}, {4, 0}, {2, 2}, kSmallest)},
        {"load 1E+300 on nodes 1E-300 apart",
         TriangleAt({0, 0}, {4e-300, 0}, {2e-300, 2e-300}, 1e300)},
        {"a panel 2E+300 wide that can move", panel},
    };
}

// Where the text shows "inf" or "nan", in any case, with the text around it; empty when it
// shows neither.
inline std::string NotANumberIn(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"inf", "nan"})
        if (std::size_t at = lower.find(word); at != std::string::npos)
            return "\"" + text.substr(at < 30 ? 0 : at - 30, 70) + "\"";
    return {};
}

} // namespace quervale
