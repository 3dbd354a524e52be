// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli report: the PDF read back with pdftotext, its tables and their forces, long
// tables over several pages with their header repeated, the paper by the locale, the command
// line, and numbers in every output for trusses at the ends of the doubles.
#include "../support/CliRun.h"
#include "../support/CommandOutput.h"
#include "../support/ExtremeTrusses.h"
#include "../support/TempFolder.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "platform/Paper.h"
#include "solver/Solve.h"

#include <QDate>
#include <gtest/gtest.h>

#include <sstream>

namespace quervale {
namespace {

// The words of a line, however pdftotext spaced them.
std::string Words(const std::string& line) {
    // Reading word by word drops every run of blanks, so "  2   4  0 " becomes "2 4 0", and a line
    // of blanks alone gives an empty string.
    std::istringstream in(line);
    std::string words;
    for (std::string word; in >> word;)
        words += (words.empty() ? "" : " ") + word;
    return words;
}

// One entry per page, each a list of its lines with their blanks collapsed.
std::vector<std::vector<std::string>> Pages(const std::string& pdf) {
    // With -layout pdftotext keeps a table row's cells on one line, and "-" sends the text to
    // standard output; form feeds in it mark the page breaks.
    std::string text = CommandOutput(std::string(QUERVALE_PDFTOTEXT) + " -layout '" + pdf + "' -");
    // One page exists from the start, so the text before the first form feed has a page to go to.
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::size_t feed;
        // A line may hold several form feeds: each closes the current page with the words before
        // it and opens a new one for the rest.
        while ((feed = line.find('\f')) != std::string::npos) {
            if (!Words(line.substr(0, feed)).empty())
                pages.back().push_back(Words(line.substr(0, feed)));
            pages.emplace_back();
            line = line.substr(feed + 1);
        }
        if (!Words(line).empty())
            pages.back().push_back(Words(line));
    }
    // Empty pages at the end, such as the one a closing form feed opens, are dropped, so
    // pages.size() counts the pages that show something.
    while (!pages.empty() && pages.back().empty())
        pages.pop_back();
    return pages;
}

// Only a whole line matches, after its blanks are collapsed by Words, so "1 1 2 4 5 tension 20" is
// not found inside a longer row.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ReportTest : public TempFolder {
protected:
    // The configured path of pdftotext holds "NOTFOUND" when the build did not find it; the test
    // stops here rather than fail later on an empty text.
    void SetUp() override {
        TempFolder::SetUp();
        ASSERT_TRUE(std::string(QUERVALE_PDFTOTEXT).find("NOTFOUND") == std::string::npos)
            << "pdftotext was not found: install poppler-utils (scripts/deps does)";
    }
    // Every call writes the same report.pdf in the folder, replacing the last; a nonzero status
    // fails the test but the path is still returned.
    std::string Report(const std::string& model) {
        std::string pdf = (folder / "report.pdf").string();
        CliRun run = RunCli({"report", model, pdf});
        EXPECT_EQ(run.status, 0) << run.err;
        return pdf;
    }
};

// examples/triangle.qvf: 12 pulls 5, the sides push 7.071, each support pushes up by 5; with
// EA 1 the members lengthen by 20, -20 and -20, the roller moves by 20 and the apex by
// (10, -10 - 20 sqrt 2).
TEST_F(ReportTest, TheDrawingTheTablesAndTheReport) {
    // Worked numbers: the sides are 2 sqrt 2 = 2.828 long and push 5 sqrt 2 = 7.071; the apex
    // moves down by 10 + 20 sqrt 2 = 38.2843.
    std::vector<std::vector<std::string>> pages =
        Pages(Report(QUERVALE_SOURCE_DIR "/examples/triangle.qvf"));
    ASSERT_FALSE(pages.empty());
    ASSERT_GE(pages[0].size(), 3u);
    EXPECT_EQ(pages[0][0], "triangle.qvf");
    // The date line uses the day the test runs, in ISO form.
    EXPECT_EQ(pages[0][1], "Date: " + QDate::currentDate().toString(Qt::ISODate).toStdString());
    EXPECT_EQ(pages[0][2], "3 nodes, 3 members, 1 load, 2 supports");
    // All pages are joined into one list because a table may run over a page break.
    std::vector<std::string> page;
    for (const std::vector<std::string>& lines : pages)
        page.insert(page.end(), lines.begin(), lines.end());
    for (const std::string& line : std::vector<std::string>{
             // the drawing's legend
             "tension", "compression", "no force", "not solved",
             // the tables
             "Node x y dx dy", "1 0 0 0 0", "2 4 0 20 0", "3 2 2 10 -38.2843",
             "Member Node i Node j Length Force State Elongation", "1 1 2 4 5 tension 20",
             "2 2 3 2.828 -7.071 compression -20", "3 3 1 2.828 -7.071 compression -20",
             "Load Node x y Magnitude Angle", "1 3 2 2 10 270", "Support Node Kind H V State",
             "1 1 hinge 0 -5 solved", "2 2 roller -5 solved",
             // the report text
             "Report", "Member 12=5", "Member 13=-7.071", "Member 23=-7.071",
             "triangle.qvf \u2013 page 1 of " + std::to_string(pages.size())})
        EXPECT_TRUE(Has(page, line)) << line;
    // The deformed shape on the last page, alone.
    EXPECT_GE(pages.size(), 2u);
    // The deformed shape is on the last page, and the report text does not share that page.
    EXPECT_TRUE(Has(pages.back(), "Deformed shape"));
    EXPECT_FALSE(Has(pages.back(), "Report"));
}

TEST_F(ReportTest, WorkedSolutionIsAnAppendixOnItsOwnPages) {
    const std::string model = QUERVALE_SOURCE_DIR "/examples/triangle.qvf";
    // The plain report comes first: its page count marks where the appendix begins in the worked
    // one, which goes to a file of its own so both stay.
    const std::vector<std::vector<std::string>> plain = Pages(Report(model));
    const std::string pdf = (folder / "worked.pdf").string();
    CliRun run = RunCli({"report", model, pdf, "--worked"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<std::string>> pages = Pages(pdf);
    ASSERT_GT(pages.size(), plain.size());
    std::vector<std::string> appendix;
    for (std::size_t p = plain.size(); p < pages.size(); ++p)
        appendix.insert(appendix.end(), pages[p].begin(), pages[p].end());
    ASSERT_FALSE(appendix.empty());
    EXPECT_EQ(appendix.front(), "Appendix: worked solution");
    // Node 1 has two members, so its joint alone gives both forces: N1-2 pulls 5 and N1-3 pushes
    // 7.071, as in the plain tables.
    for (const std::string line :
         {"Step 1: joint at node 1, unknown N1-2, N1-3", "N1-2 = 5 (T)", "N1-3 = -7.071 (C)"})
        EXPECT_TRUE(Has(appendix, line)) << line;
}

TEST_F(ReportTest, SaysWhyNothingIsSolved) {
    std::vector<std::vector<std::string>> pages =
        Pages(Report(QUERVALE_SOURCE_DIR "/examples/triangle-on-rollers.qvf"));
    ASSERT_FALSE(pages.empty());
    int unsolved = 0;
    for (const std::vector<std::string>& page : pages)
        for (const std::string& line : page)
            unsolved +=
                line.find("not solved: the supports cannot hold the loads") != std::string::npos;
    // Three members and two supports, each marked as not solved with the reason.
    EXPECT_GE(unsolved, 3 + 2) << "every member and support";
    EXPECT_TRUE(Has(pages.back(),
                    "The supports cannot hold these loads: the truss is not in equilibrium."));
}

// A Pratt-like bridge of 80 panels: its members go on over several pages, each with the table's
// title and header again, and no row is lost or repeated at a break.
TEST_F(ReportTest, LongTablesGoOnOverPagesWithTheirHeader) {
    Model model;
    // Nodes go in as bottom then top for each of the 81 columns, so with numbering from 1 the
    // bottom of column i is node 2i+1 and its top node 2i+2.
    constexpr int kPanels = 80;
    for (int i = 0; i <= kPanels; ++i) {
        ASSERT_TRUE(model.truss.Add(Node{static_cast<double>(i), 0}));
        ASSERT_TRUE(model.truss.Add(Node{static_cast<double>(i), 1}));
    }
    auto bottom = [&](int i) { return model.truss.node(2 * i + 1).point(); };
    auto top = [&](int i) { return model.truss.node(2 * i + 2).point(); };
    // Four members a panel: the two chords, the left vertical and a diagonal, which is 320 for 80
    // panels.
    for (int i = 0; i < kPanels; ++i)
        for (auto [a, b] : {std::pair{bottom(i), bottom(i + 1)}, std::pair{top(i), top(i + 1)},
                            std::pair{bottom(i), top(i)}, std::pair{top(i), bottom(i + 1)}})
            ASSERT_TRUE(model.truss.Add(Member{0, a, b, 0}));
    // The right end's vertical closes the last panel: 321 members in all.
    ASSERT_TRUE(model.truss.Add(Member{0, bottom(kPanels), top(kPanels), 0}));
    for (int i = 1; i < kPanels; ++i)
        ASSERT_TRUE(model.truss.Add(Force{bottom(i).X, 0, 1, 270}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Roller, "", false, 0, 0, kPanels, 0}));
    // Written to a file so the program reads it as a user's save file would be read.
    std::string file = (folder / "long.qvf").string();
    ASSERT_TRUE(WriteSaveFile(model, file).ok());

    std::vector<std::vector<std::string>> pages = Pages(Report(file));
    ASSERT_GE(pages.size(), 5u);
    const std::string header = "Member Node i Node j Length Force State Elongation";
    // Member numbers must follow on from page to page with no gap and no repeat, so a row lost or
    // shown twice at a break makes this count disagree.
    int next = 1;        // the member the next row must show
    int withMembers = 0; // pages that show member rows
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string>& lines = pages[p];
        EXPECT_EQ(lines.back(), "long.qvf \u2013 page " + std::to_string(p + 1) + " of " +
                                    std::to_string(pages.size()));
        bool inMembers = false;
        bool sawHeader = false;
        int rows = 0;
        for (const std::string& line : lines) {
            // The plain title belongs only to the page where the table starts, when no row has
            // been seen yet; each later page says "continued".
            if (line == "Members" || line == "Members (continued)") {
                EXPECT_EQ(line == "Members", next == 1) << "page " << p + 1;
                inMembers = true;
            } else if (inMembers && line == header) {
                sawHeader = true;
            } else if (line == "Loads") {
                inMembers = false;
            } else if (inMembers && std::isdigit(static_cast<unsigned char>(line[0]))) {
                EXPECT_TRUE(sawHeader) << "page " << p + 1 << ": a row before the header";
                EXPECT_EQ(line.substr(0, line.find(' ')), std::to_string(next)) << line;
                ++next;
                ++rows;
            }
        }
        withMembers += rows > 0;
    }
    // 321 members shown once each leave next at 322.
    EXPECT_EQ(next, model.truss.memberCount() + 1);
    EXPECT_GE(withMembers, 3);
}

// Letter where the locale's territory prints on it, A4 elsewhere: the program as a user starts
// it, with the locale in its environment.
TEST_F(ReportTest, PaperFollowsTheLocale) {
    struct Case {
        QLocale::Territory territory;
        QPageSize::PageSizeId paper;
    };
    // PaperFor is checked directly first; a territory not on the Letter list, AnyTerritory too,
    // gets A4.
    for (const Case& c :
         {Case{QLocale::UnitedStates, QPageSize::Letter}, Case{QLocale::Canada, QPageSize::Letter},
          Case{QLocale::Philippines, QPageSize::Letter}, Case{QLocale::Germany, QPageSize::A4},
          Case{QLocale::UnitedKingdom, QPageSize::A4}, Case{QLocale::AnyTerritory, QPageSize::A4}})
        EXPECT_EQ(PaperFor(c.territory), c.paper)
            << QLocale::territoryToString(c.territory).toStdString();

    std::string pdf = (folder / "report.pdf").string();
    for (auto [locale, size] : {std::pair{"en_US.UTF-8", "612 x 792 pts (letter)"},
                                std::pair{"de_DE.UTF-8", "595 x 842 pts (A4)"}}) {
        // The shell starts the program with the locale in its environment and Qt's offscreen
        // platform; pdfinfo runs only if the report succeeded, and 2>&1 brings any error into the
        // output shown on failure.
        std::string run = CommandOutput(std::string("LC_ALL=") + locale +
                                        " QT_QPA_PLATFORM=offscreen " + QUERVALE_CLI + " report " +
                                        QUERVALE_SOURCE_DIR + "/examples/triangle.qvf '" + pdf +
                                        "' 2>&1 && " + QUERVALE_PDFINFO + " '" + pdf + "'");
        // pdfinfo gives the page in points: Letter is 612 x 792, A4 595 x 842.
        EXPECT_NE(run.find("Page size:       " + std::string(size)), std::string::npos)
            << locale << ":\n"
            << run;
    }
}

TEST_F(ReportTest, RefusesWhatItCannotUse) {
    std::string triangle = QUERVALE_SOURCE_DIR "/examples/triangle.qvf";
    std::string pdf = (folder / "report.pdf").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string error; // how standard error starts
        bool usage;        // the command's usage follows
    };
    // Status 2 is for a command line that cannot be used, with the usage after the message; status
    // 1 is for a file that cannot be read or written.
    for (const Case& c : std::vector<Case>{
             {{"report"}, 2, "quervale-cli: ", true},
             {{"report", triangle}, 2, "quervale-cli: ", true},
             {{"report", triangle, pdf, "--paper"}, 2, "quervale-cli: ", true},
             {{"report", triangle, (folder / "report.png").string()},
              2,
              "quervale-cli: " + (folder / "report.png").string() +
                  ": the report's name must end in .pdf\n",
              false},
             {{"report", (folder / "missing.qvf").string(), pdf},
              1,
              "quervale-cli: " + (folder / "missing.qvf").string() + ": ",
              false},
             {{"report", triangle, (folder / "no-such-folder" / "r.pdf").string()},
              1,
              "quervale-cli: " + (folder / "no-such-folder" / "r.pdf").string() +
                  ": No such file or directory\n",
              false},
         }) {
        CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
        // Only the start of standard error is compared, since the message after a missing file
        // comes from the system.
        EXPECT_EQ(run.err.substr(0, c.error.size()), c.error);
        EXPECT_EQ(run.err.find("\nUsage: quervale-cli report [OPTIONS] FILE OUT.pdf\n") !=
                      std::string::npos,
                  c.usage)
            << run.err;
    }
    // None of the cases leaves a report behind, not even those that name this path.
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A truss that reads shows numbers in every output, however near the ends of the doubles its
// co-ordinates and loads are: the check, the report, its exact bytes, the JSON, the CSV and the
// PDF, drawing and tables alike. Solved, it saves as a file that reads.
TEST_F(ReportTest, TrussesAtTheEndsOfTheDoublesShowNumbersEverywhere) {
    int number = 0;
    // Each truss is saved to a file of its own and run through every command that prints numbers.
    for (const ExtremeTruss& c : ExtremeTrusses()) {
        Model model;
        model.truss = c.truss;
        std::string file = (folder / ("extreme-" + std::to_string(++number) + ".qvf")).string();
        ASSERT_TRUE(WriteSaveFile(model, file)) << c.what;
        for (const std::vector<std::string>& args :
             std::vector<std::vector<std::string>>{{"check", file},
                                                   {"solve", file},
                                                   {"solve", file, "--raw"},
                                                   {"solve", file, "--json"},
                                                   {"solve", file, "--csv"}}) {
            CliRun run = RunCli(args);
            EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
            // Standard output and standard error are searched together, and the test expects
            // NotANumberIn to return an empty string for them.
            EXPECT_EQ(NotANumberIn(run.out + run.err), "")
                << c.what << ": " << ::testing::PrintToString(args);
        }
        std::string pdf;
        // The PDF's text, drawing labels and tables alike, is joined into one string for the same
        // search.
        for (const std::vector<std::string>& page : Pages(Report(file)))
            for (const std::string& line : page)
                pdf += line + "\n";
        EXPECT_NE(pdf.find("Reactions"), std::string::npos) << c.what;
        EXPECT_EQ(NotANumberIn(pdf), "") << c.what << ": the report";

        // The forces found are put back into the truss, and the text saved from it must parse
        // again.
        SolveResult result = Solve(model.truss);
        ApplySolveResult(result, model.truss);
        Result<Model> saved = ParseSaveFile(SaveFileText(model));
        EXPECT_TRUE(saved) << c.what << ": " << (saved ? "" : saved.error());
    }
}

} // namespace
} // namespace quervale
