// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli, run in-process on files in a temporary folder.
#include "../support/CliRun.h"

#include "io/SaveFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quervale {
namespace {

namespace fs = std::filesystem;

TEST(CliCheck, SummarisesAModelOrReportsTheReadersError) {
    fs::path folder = fs::temp_directory_path() / ("quervale-cli-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Model model;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(model.truss.Add(Node{static_cast<double>(i), 0}));
    for (int i = 1; i < 4; ++i)
        ASSERT_TRUE(model.truss.Add(
            Member{0, model.truss.node(i).point(), model.truss.node(i + 1).point(), 0}));
    ASSERT_TRUE(model.truss.Add(Force{1, 0, 10, 270}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    ASSERT_TRUE(model.truss.Add(Support{SupportKind::Roller, "", false, 0, 0, 3, 0}));
    std::string good = (folder / "good.qvf").string();
    ASSERT_TRUE(WriteSaveFile(model, good));
    std::string bad = (folder / "bad.qvf").string();
    std::ofstream(bad) << "1000\r\n0\r\n";

    CliRun ok = RunCli({"check", good});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "4 nodes, 3 members, 1 force, 2 supports\n");

    CliRun failed = RunCli({"check", bad});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err,
              "quervale-cli: " + bad +
                  ": line 3: the file ends here, but a save file has at least 8 lines\n");

    EXPECT_EQ(RunCli({"check"}).status, 2);
    EXPECT_EQ(RunCli({"frobnicate"}).status, 2);
    EXPECT_EQ(RunCli({"--version"}).out.rfind("quervale-cli ", 0), 0u);
    fs::remove_all(folder);
}

} // namespace
} // namespace quervale
