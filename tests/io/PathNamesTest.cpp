// SPDX-License-Identifier: GPL-3.0-or-later
// How paths are named to the user: resolved as the kernel resolves them, and their bytes shown
// as text that hides nothing and breaks nothing.
#include "io/PathNames.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quervale {
namespace {

namespace fs = std::filesystem;

TEST(ShownPath, EscapesWhatIsNotTextAndKeepsWhatIs) {
    struct Case {
        std::string path;
        std::string shown;
    };
    const Case cases[] = {
        {"/home/ann/bridge.qvf", "/home/ann/bridge.qvf"},
        {"/home/ann/Brücke €.qvf", "/home/ann/Brücke €.qvf"},
        {"/home/ann/\xf0\x9f\x8c\x89.qvf", "/home/ann/\xf0\x9f\x8c\x89.qvf"}, // four bytes
        {"/m/Br\xfc"
         "cke.qvf",
         "/m/Br\\xfccke.qvf"},                              // Latin-1
        {"/m/\xc3", "/m/\\xc3"},                            // cut off at the end
        {"/m/\xc0\xaf.qvf", "/m/\\xc0\\xaf.qvf"},           // an overlong slash
        {"/m/\xed\xa0\x80.qvf", "/m/\\xed\\xa0\\x80.qvf"},  // a surrogate
        {"/m/\xf4\x90\x80\x80", "/m/\\xf4\\x90\\x80\\x80"}, // above U+10FFFF
        {"/m/a\nb\x1b[2J\x7f.qvf", "/m/a\\x0ab\\x1b[2J\\x7f.qvf"},
        {"/m/\xc2\x9b"
         "31m",
         "/m/\\xc2\\x9b31m"}, // a C1 control
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownPath(c.path), c.shown) << c.shown;
}

// For a terminal, a report or a CSV file keeps its lines; anything else that could work the
// terminal, a lone CR that would overwrite a line among them, is escaped.
TEST(EscapedForTerminal, KeepsLineEndsAndEscapesEveryOtherControl) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"two\nlines\n", "two\nlines\n"},
        {"1,hinge\r\n2,roller\r\n", "1,hinge\r\n2,roller\r\n"},
        {"\n\r\n\n", "\n\r\n\n"},
        {"safe\rforged", "safe\\x0dforged"},
        {"end\r", "end\\x0d"},
        {"\r\r\n", "\\x0d\r\n"},
        {"kind \x1b]0;title\x07\n", "kind \\x1b]0;title\\x07\n"},
        {"tab\there", "tab\\x09here"},
        {"Br\xc3\xbc"
         "cke\n\xc2\x9b"
         "31m\xff",
         "Br\xc3\xbc"
         "cke\n\\xc2\\x9b31m\\xff"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapedForTerminal(c.text), c.shown) << c.shown;
}

TEST_F(TempFolder, AResolvedPathFollowsTheFolderAsTheKernelDoesAndKeepsTheName) {
    fs::create_directories(folder / "real" / "sub");
    fs::create_directory_symlink("real/sub", folder / "L");
    fs::create_symlink("m.qvf", folder / "real" / "link.qvf");
    fs::path root = fs::canonical(folder);
    struct Case {
        fs::path path;
        fs::path resolved;
    };
    const Case cases[] = {
        {folder / "L/../m.qvf", root / "real/m.qvf"},
        {folder / "real/sub/./../link.qvf", root / "real/link.qvf"}, // the link stays a link
        {folder / "gone/m.qvf", folder / "gone/m.qvf"},              // nothing to resolve
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvedPath(c.path.string()), c.resolved.string()) << c.path;
    // A relative path, from the folder the program runs in.
    fs::path previous = fs::current_path();
    fs::current_path(folder);
    std::string relative = ResolvedPath("L/../m.qvf");
    fs::current_path(previous);
    EXPECT_EQ(relative, (root / "real/m.qvf").string());
}

} // namespace
} // namespace quervale
