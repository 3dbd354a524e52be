// SPDX-License-Identifier: GPL-3.0-or-later
// The results as CSV and the tables they come from: the cells, the states, the quoting, and the
// file read back as a spreadsheet program reads it.
#include "results/ResultsCsv.h"
#include "results/ResultTables.h"
#include "solver/Solve.h"

#include "../solver/Trusses.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quervale {
namespace {

using test::Bearing;
using test::Load;

using Record = std::vector<std::string>;

// RFC 4180, strictly: records end in CR LF, a field is quoted or holds no quote, comma, CR or
// LF, and a quote inside a quoted field is doubled. Nothing when the text breaks a rule.
std::optional<std::vector<Record>> ReadCsv(const std::string& text) {
    std::vector<Record> records;
    Record record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"')
                        ++i;
                    else
                        break;
                }
                field += text[i];
            }
            ++i;
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                if (text[i] == '"' || text[i] == '\n')
                    return std::nullopt;
                field += text[i++];
            }
        }
        record.push_back(field);
        field.clear();
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        if (text.compare(i, 2, "\r\n") != 0)
            return std::nullopt;
        i += 2;
        records.push_back(record);
        record.clear();
    }
    return records;
}

// With EA 1 the triangle's members lengthen by 5 * 4 = 20 and -7.071 * 2.828 = -20. The
// roller moves by the bottom chord's 20; the apex, shortening both its bars by 20, moves by
// dx + dy = -20 sqrt 2 and dy - dx = -20 sqrt 2 - 20. Node 4 holds only the bar that cannot
// take part, so it is no joint and has no displacement.
TEST(ResultsCsv, MembersReactionsAndNodesWithCrLfAndQuotedFields) {
    quervale::Truss truss = test::TriangleWithAStrayBar("roller, \"B\"");
    std::string csv = ResultsCsv(truss, Solve(truss, {.displacements = true}));
    EXPECT_EQ(csv, "Member,Node i,Node j,Length,Force,State,Elongation\r\n"
                   "1,1,2,4,5,tension,20\r\n"
                   "2,2,3,2.828,-7.071,compression,-20\r\n"
                   "3,3,1,2.828,-7.071,compression,-20\r\n"
                   "4,4,,1414200.127,,not solved: one end is at no node,\r\n"
                   "\r\n"
                   "Support,Node,Kind,H,V,State\r\n"
                   "1,1,hinge,0,-5,solved\r\n"
                   "2,2,\"roller, \"\"B\"\"\",,-5,solved\r\n"
                   "\r\n"
                   "Node,x,y,dx,dy\r\n"
                   "1,0,0,0,0\r\n"
                   "2,4,0,20,0\r\n"
                   "3,2,2,10,-38.2843\r\n"
                   "4,20,0,,\r\n");
}

// Displacements and elongations keep six significant digits however small, and a value past
// the largest number says so in words, as every table does; without displacements asked for,
// their cells are empty.
TEST(ResultTables, DisplacementsAndElongationsKeepSixSignificantDigits) {
    quervale::Truss truss = test::TriangleWithAStrayBar();
    SolveResult result = Solve(truss, {.displacements = true});
    result.nodes[2].dx = 1.234567891e-7;
    result.nodes[2].dy = -98765.4321;
    result.nodes[3].dx = std::numeric_limits<double>::infinity();
    result.nodes[3].dy = std::numeric_limits<double>::quiet_NaN();
    result.members[1].elongation = 0.000123456789;
    ResultTables tables(truss, result);
    const TextTable nodes = tables.Displacements();
    EXPECT_EQ(nodes.Cell(1, 3), "1.23457E-07");
    EXPECT_EQ(nodes.Cell(1, 4), "-98765.4");
    EXPECT_EQ(nodes.Cell(2, 3), "too large");
    EXPECT_EQ(nodes.Cell(2, 4), "not a number");
    EXPECT_EQ(tables.Members().Cell(0, 6), "0.000123457");

    const SolveResult plain = Solve(truss);
    ResultTables plainTables(truss, plain);
    EXPECT_EQ(plainTables.Displacements().Cell(1, 3), "");
    EXPECT_EQ(plainTables.Members().Cell(0, 6), "");
    EXPECT_EQ(plainTables.Members().Cell(0, 4), "5");
}

// Read back, each table is rectangular, and the words that needed quotes come back whole.
TEST(ResultsCsv, ReadsBackAsThreeRectangularTables) {
    for (const char* kind : {"roller", "roller, \"B\"", "two\r\nlines", "\"", ","}) {
        quervale::Truss truss = test::TriangleWithAStrayBar(kind);
        std::optional<std::vector<Record>> records =
            ReadCsv(ResultsCsv(truss, Solve(truss, {.displacements = true})));
        ASSERT_TRUE(records) << kind;
        std::size_t members = static_cast<std::size_t>(truss.memberCount());
        std::size_t nodes = static_cast<std::size_t>(truss.nodeCount());
        ASSERT_EQ(records->size(), 1 + members + 1 + 1 + 2 + 1 + 1 + nodes) << kind;
        const std::size_t supportsStart = members + 2;
        const std::size_t nodesStart = supportsStart + 4;
        for (std::size_t r = 0; r < records->size(); ++r) {
            const std::size_t width = r == members + 1 || r == nodesStart - 1 ? 1u
                                      : r < supportsStart                     ? 7u
                                      : r < nodesStart                        ? 6u
                                                                              : 5u;
            EXPECT_EQ((*records)[r].size(), width) << kind << " record " << r;
        }
        EXPECT_EQ((*records)[members + 1], Record{""});
        EXPECT_EQ((*records)[supportsStart][0], "Support");
        EXPECT_EQ((*records)[members + 4][2], kind);
        EXPECT_EQ((*records)[nodesStart][0], "Node");
        // The bar to a point where no node is has no node j.
        EXPECT_EQ((*records)[members][1], "4");
        EXPECT_EQ((*records)[members][2], "");
    }
}

TEST(ResultsCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* text;
        const char* field;
    };
    for (const Case& c : {Case{"hinge", "hinge"}, Case{"", ""}, Case{"a b", "a b"},
                          Case{"a,b", "\"a,b\""}, Case{"say \"hi\"", "\"say \"\"hi\"\"\""},
                          Case{"a\nb", "\"a\nb\""}, Case{"a\rb", "\"a\rb\""}})
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

// A spreadsheet runs a cell that starts with "=", "+", "-" or "@" (a tab or a CR before one
// too) as a formula; such a text is led by "'", which shows it as text, while the numbers this
// program writes stay numbers.
TEST(ResultsCsv, TextThatLooksLikeAFormulaStaysText) {
    struct Case {
        const char* text;
        const char* field;
    };
    for (const Case& c : {
             Case{"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
             Case{"=1+2", "'=1+2"},
             Case{"+1+2", "'+1+2"},
             Case{"-1+2", "'-1+2"},
             Case{"@SUM(A1)", "'@SUM(A1)"},
             Case{"\t=1", "'\t=1"},
             Case{"\r=1", "\"'\r=1\""},
             Case{"-", "'-"},
             Case{"-inf", "'-inf"},
             Case{"-nan(x)", "'-nan(x)"},
             Case{"+5", "'+5"},
             Case{"a=1", "a=1"},
             Case{"-12.5", "-12.5"},
             Case{"-0", "-0"},
             Case{"-1E-05", "-1E-05"},
             Case{"-1.79769313486232E+308", "-1.79769313486232E+308"},
         })
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;

    // The kind word from a file, and the negative results beside it.
    quervale::Truss truss = test::TriangleWithAStrayBar("=HYPERLINK(\"http://x\")");
    std::optional<std::vector<Record>> records = ReadCsv(ResultsCsv(truss, Solve(truss)));
    ASSERT_TRUE(records);
    EXPECT_EQ(records->at(2)[4], "-7.071");
    EXPECT_EQ(records->at(8), (Record{"2", "2", "'=HYPERLINK(\"http://x\")", "", "-5", "solved"}));
}

// Units are labels in the headers of the columns they measure; the numbers stay as they are, and
// a unit that holds CSV's own characters comes back whole.
TEST(ResultsCsv, HeadersNameTheUnits) {
    quervale::Truss truss = test::TriangleWithAStrayBar();
    const SolveResult result = Solve(truss);
    const AnalysisSettings settings{1, "kN", "m, \"ft\"", {}};
    std::optional<std::vector<Record>> records = ReadCsv(ResultsCsv(truss, result, settings));
    ASSERT_TRUE(records);
    EXPECT_EQ(records->at(0), (Record{"Member", "Node i", "Node j", "Length (m, \"ft\")",
                                      "Force (kN)", "State", "Elongation (m, \"ft\")"}));
    EXPECT_EQ(records->at(1), (Record{"1", "1", "2", "4", "5", "tension", ""}));
    EXPECT_EQ(records->at(6), (Record{"Support", "Node", "Kind", "H (kN)", "V (kN)", "State"}));

    ResultTables tables(truss, result, settings);
    EXPECT_EQ(tables.Nodes().header,
              (std::vector<std::string>{"Node", "x (m, \"ft\")", "y (m, \"ft\")"}));
    EXPECT_EQ(tables.Loads().header,
              (std::vector<std::string>{"Load", "Node", "x (m, \"ft\")", "y (m, \"ft\")",
                                        "Magnitude (kN)", "Angle"}));
    // A force unit alone leaves the lengths bare.
    ResultTables forceOnly(truss, result, {1, "N", "", {}});
    EXPECT_EQ(forceOnly.Members().header,
              (std::vector<std::string>{"Member", "Node i", "Node j", "Length", "Force (N)",
                                        "State", "Elongation"}));
}

// As the canvas colours members: a force that rounds to 0 at three decimals is no force.
TEST(ResultTables, MemberStateFollowsTheRoundedForce) {
    quervale::Truss truss = test::TriangleWithAStrayBar("roller");
    struct Case {
        double force;
        bool solved;
        SolveState state;
        const char* expected;
    };
    for (const Case& c : {
             Case{5, true, SolveState::Solved, "tension"},
             Case{-7.071, true, SolveState::Solved, "compression"},
             Case{0.0004, true, SolveState::Solved, "no force"},
             Case{-0.0005, true, SolveState::Solved, "no force"},
             Case{0.0006, true, SolveState::Solved, "tension"},
             Case{-0.0006, true, SolveState::Solved, "compression"},
             Case{0, false, SolveState::Solved, "not solved"},
             Case{0, false, SolveState::CannotHold,
                  "not solved: the supports cannot hold the loads"},
         }) {
        SolveResult result;
        result.state = c.state;
        result.members = Table<MemberResult>(truss.memberCount());
        result.supports = Table<SupportResult>(truss.supportCount());
        result.members[1].force = c.force;
        result.members[1].solved = c.solved;
        EXPECT_EQ(ResultTables(truss, result).MemberState(1), c.expected) << c.force;
    }
}

TEST(ResultTables, NodesAndLoadsAsTheSaveFileHasThem) {
    quervale::Truss truss = test::Truss{
        {{0, 0}, {2.5, -1e-5}, {0, 0}},
        {},
        {Load{2, 10.25, 270}, Load{0, 3, 45, {7, 7}}},
        {}}.Build();
    ResultTables tables(truss, Solve(truss));
    TextTable nodes = tables.Nodes();
    EXPECT_EQ(nodes.header, (std::vector<std::string>{"Node", "x", "y"}));
    EXPECT_EQ(nodes.cells,
              (std::vector<std::string>{"1", "0", "0", "2", "2.5", "-1E-05", "3", "0", "0"}));
    TextTable loads = tables.Loads();
    EXPECT_EQ(loads.header,
              (std::vector<std::string>{"Load", "Node", "x", "y", "Magnitude", "Angle"}));
    EXPECT_EQ(loads.cells, (std::vector<std::string>{"1", "2", "2.5", "-1E-05", "10.25", "270", "2",
                                                     "", "7", "7", "3", "45"}));
}

// A load nothing can hold: no reaction is found and every row says why.
TEST(ResultTables, ReactionsOfATrussTheSupportsCannotHold) {
    quervale::Truss truss =
        test::Truss{{{0, 0}, {4, 0}}, {{1, 2}}, {Load{2, 10, 0}}, {Bearing{"roller", 1}}}.Build();
    SolveResult result = Solve(truss);
    ASSERT_EQ(result.state, SolveState::CannotHold);
    ResultTables tables(truss, result);
    EXPECT_EQ(tables.Reactions().cells,
              (std::vector<std::string>{"1", "1", "roller", "", "",
                                        "not solved: the supports cannot hold the loads"}));
    EXPECT_EQ(tables.Members().Cell(0, 5), "not solved: the supports cannot hold the loads");
}

} // namespace
} // namespace quervale
