// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli on a full disk: what it could not write is a failure, never a success.
#include "Cli.h"

#include "../support/FullDisk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace quervale {
namespace {

namespace fs = std::filesystem;

const std::string kTriangle = QUERVALE_SOURCE_DIR "/examples/triangle.qvf";

// Standard output on a full disk: what is written fills the buffer, and the error shows only
// when the buffer is passed on.
using test::FullDisk;

TEST(CliOutput, AWriteErrorOnStandardOutputFailsEveryCommand) {
    const std::vector<std::vector<std::string>> commands = {
        {"check", kTriangle},
        {"solve", kTriangle},
        {"solve", kTriangle, "--raw"},
        {"solve", kTriangle, "--json"},
        {"--help"},
        {"--version"},
        {"solve", "--help"},
    };
    for (const auto& args : commands) {
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(Cli::Run(args, out, err), 1) << args.front();
        EXPECT_EQ(err.str(), "quervale-cli: cannot write to standard output\n") << args.front();
    }
}

// The program itself, with its standard output on /dev/full, as a shell would start it: what it
// was asked to print, a report or its help, did not arrive.
TEST(CliOutput, TheProgramExitsWithAnErrorOnAFullDisk) {
    fs::path err = fs::temp_directory_path() / ("quervale-full-" + std::to_string(::getpid()));
    for (const std::string& args : {"solve '" + kTriangle + "'", std::string("--help"),
                                    std::string("--version"), std::string("solve --help")}) {
        std::string command = "'" QUERVALE_CLI "' " + args + " >/dev/full 2>'" + err.string() + "'";
        int status = std::system(command.c_str());
        std::ifstream errFile(err);
        std::string message((std::istreambuf_iterator<char>(errFile)),
                            std::istreambuf_iterator<char>());
        fs::remove(err);
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 1) << args;
        EXPECT_EQ(message, "quervale-cli: cannot write to standard output\n") << args;
    }
}

} // namespace
} // namespace quervale
