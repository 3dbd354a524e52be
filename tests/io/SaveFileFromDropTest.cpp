// SPDX-License-Identifier: GPL-3.0-or-later
// Which dropped files the path field takes.
#include "io/SaveFileFromDrop.h"

#include <gtest/gtest.h>

namespace quervale {
namespace {

struct DropCase {
    const char* what;
    std::vector<std::string> paths;
    std::optional<std::string> taken;
};

// Only the first dropped path is judged, by its last three characters compared to "qvf" in any
// case. Nothing before them matters, so a dot, a directory named like a save file, or a later
// matching path changes nothing.
TEST(SaveFileFromDrop, TakesTheFirstPathWhenItEndsInQvfInAnyCase) {
    const DropCase cases[] = {
        {"capitals kept", {"/home/ann/Bridge.QVF"}, "/home/ann/Bridge.QVF"},
        {"mixed case", {"/home/ann/b.qVf"}, "/home/ann/b.qVf"},
        {"no dot needed", {"/home/ann/modelqvf"}, "/home/ann/modelqvf"},
        {"only the path's end counts", {"/data.qvf/notes.txt"}, std::nullopt},
        {"a backup", {"/home/ann/bridge.qvf.bak"}, std::nullopt},
        {"first taken, rest ignored", {"/a/b.qvf", "/a/c.txt"}, "/a/b.qvf"},
        {"first refused, later qvf ignored", {"/a/c.txt", "/a/b.qvf"}, std::nullopt},
        {"exactly three letters", {"QVF"}, "QVF"},
        {"shorter than three", {"vf"}, std::nullopt},
        {"nothing dropped", {}, std::nullopt},
        {"first is no file", {"", "/a/b.qvf"}, std::nullopt},
    };
    // Each case's label is printed with a failed comparison, so a failing row is named and the
    // remaining rows still run.
    for (const DropCase& c : cases)
        EXPECT_EQ(SaveFileFromDrop(c.paths), c.taken) << c.what;
}

} // namespace
} // namespace quervale
