// SPDX-License-Identifier: GPL-3.0-or-later
// The export commands: where the file dialog starts, what is handed to be written, solving a
// copy when the results are not current, leaving the document as it was, and write failures.
#include "editing/ExportCommands.h"

#include "../support/RecordingMessenger.h"
#include "../support/ScriptedFileChooser.h"
#include "results/ResultsCsv.h"
#include "solver/Solve.h"

#include <gtest/gtest.h>

#include <optional>

namespace quervale {
namespace {

// Keeps what it was asked to write, and fails with the error it is given.
class RecordingExporter : public Exporter {
public:
    Status WriteReport(const SolvedModel& solved, const std::string& title,
                       const std::string& path) override {
        report = solved;
        reportTitle = title;
        return Write(path);
    }
    Status WritePicture(const std::string& path) override { return Write(path); }
    Status WriteText(const std::string& written, const std::string& path) override {
        text = written;
        return Write(path);
    }

    std::optional<std::string> failure;
    std::vector<std::string> paths;
    std::optional<SolvedModel> report;
    std::string reportTitle;
    std::string text;

private:
    Status Write(const std::string& path) {
        paths.push_back(path);
        if (failure)
            return Error{*failure};
        return Done{};
    }
};

class ExportCommandsTest : public ::testing::Test {
protected:
    // The triangle of examples/triangle.qvf, not yet solved.
    ExportCommandsTest() {
        for (Node n : {Node{0, 0}, Node{4, 0}, Node{2, 2}})
            EXPECT_TRUE(document.Add(n));
        for (auto [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 1}})
            EXPECT_TRUE(document.Add(
                Member{0, document.truss().node(a).point(), document.truss().node(b).point(), 0}));
        EXPECT_TRUE(document.Add(Force{2, 2, 10, 270}));
        EXPECT_TRUE(document.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
        EXPECT_TRUE(document.Add(Support{SupportKind::Roller, "", false, 0, 0, 4, 0}));
    }

    Document document{"/home/student/truss.qvf"};
    ScriptedFileChooser chooser;
    RecordingMessenger messenger;
    RecordingExporter exporter;
    ExportCommands exports{document, chooser, messenger, exporter};
};

TEST_F(ExportCommandsTest, EachAsksForItsKindOfFileBesideTheModel) {
    EXPECT_FALSE(exports.ExportReport());
    EXPECT_FALSE(exports.ExportPicture());
    EXPECT_FALSE(exports.ExportResults());
    EXPECT_EQ(chooser.asked, (std::vector<std::string>{
                                 "export report /home/student/truss.pdf",
                                 "export picture /home/student/truss.png",
                                 "export results /home/student/truss.csv",
                             }));
    EXPECT_TRUE(exporter.paths.empty()) << "a cancelled export wrote";
    EXPECT_TRUE(messenger.shown.empty());
}

// Nothing was solved: the report and the results come from a solved copy, and the document keeps
// its unsolved truss, its history and its unsaved state.
TEST_F(ExportCommandsTest, SolvesACopyAndLeavesTheDocumentAsItWas) {
    std::size_t steps = document.history().size();
    std::string undo = document.history().undoCaption();
    bool modified = document.modified();
    chooser.Answer("/tmp/out/truss.pdf");
    chooser.Answer("/tmp/out/truss.csv");
    EXPECT_TRUE(exports.ExportReport());
    EXPECT_TRUE(exports.ExportResults());

    ASSERT_TRUE(exporter.report);
    EXPECT_EQ(exporter.reportTitle, "truss.qvf");
    EXPECT_TRUE(exporter.report->result.members[1].solved);
    EXPECT_NEAR(exporter.report->model.truss.member(1).Thrust, 5, 1e-6);
    EXPECT_TRUE(exporter.report->model.truss.support(1).Solved);
    quervale::Truss solved = document.truss();
    SolveResult result = Solve(solved, {.displacements = true});
    EXPECT_EQ(exporter.text, ResultsCsv(solved, result));
    EXPECT_EQ(exporter.paths,
              (std::vector<std::string>{"/tmp/out/truss.pdf", "/tmp/out/truss.csv"}));

    EXPECT_EQ(document.results(), nullptr);
    EXPECT_EQ(document.truss().member(1).Thrust, 0);
    EXPECT_FALSE(document.truss().support(1).Solved);
    EXPECT_EQ(document.history().size(), steps);
    EXPECT_EQ(document.history().undoCaption(), undo);
    EXPECT_EQ(document.modified(), modified);
}

// After Solve the results on show are exported as they are, not found again.
TEST_F(ExportCommandsTest, TakesTheResultsOnShow) {
    SolveResult shown = Solve(document.truss());
    shown.members[1].force = 6.5;
    document.ApplySolveResult(shown);
    chooser.Answer("/tmp/out/truss.pdf");
    chooser.Answer("/tmp/out/truss.csv");
    EXPECT_TRUE(exports.ExportReport());
    EXPECT_TRUE(exports.ExportResults());
    ASSERT_TRUE(exporter.report);
    EXPECT_EQ(exporter.report->result.members[1].force, 6.5);
    // Shown without displacements, so without an elongation.
    EXPECT_NE(exporter.text.find("\r\n1,1,2,4,6.5,tension,\r\n"), std::string::npos);
}

TEST_F(ExportCommandsTest, AWriteFailureIsToldInTheErrorBox) {
    exporter.failure = "it is a folder, not a file";
    for (bool (ExportCommands::*command)() :
         {&ExportCommands::ExportReport, &ExportCommands::ExportPicture,
          &ExportCommands::ExportResults}) {
        messenger.shown.clear();
        chooser.Answer("/tmp/out");
        EXPECT_FALSE((exports.*command)());
        ASSERT_EQ(messenger.shown.size(), 1u);
        EXPECT_EQ(messenger.shown[0].text,
                  "Could not save to /tmp/out: it is a folder, not a file");
        EXPECT_EQ(messenger.shown[0].title, "Error!");
        EXPECT_EQ(messenger.shown[0].icon, MessageIcon::Error);
    }
}

} // namespace
} // namespace quervale
