// The quervale program's own command line: what it answers, what it passes on, what it refuses.
#include "app/ProgramOptions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quervale {
namespace {

struct AnswerCase {
    std::vector<std::string> args;
    std::optional<int> status;
    std::string firstLine;
};

TEST(ProgramOptions, AnswersHelpAndVersionWhereverTheyStandAndPassesTheRestOn) {
    const std::string version = std::string("quervale ") + ProgramOptions::Version();
    const std::vector<AnswerCase> cases = {
        {{}, std::nullopt, ""},
        {{"-platform", "offscreen"}, std::nullopt, ""},
        {{"--version"}, 0, version},
        {{"-platform", "offscreen", "--version"}, 0, version},
        {{"--help"}, 0, "Usage: quervale [--help | --version]"},
        {{"-h"}, 0, "Usage: quervale [--help | --version]"},
        {{"--version", "--help"}, 0, "Usage: quervale [--help | --version]"},
    };
    for (const AnswerCase& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(ProgramOptions::Answer(c.args, out), c.status) << testing::PrintToString(c.args);
        std::string text = out.str();
        EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine) << testing::PrintToString(c.args);
    }
}

TEST(ProgramOptions, RefusesWhatTheToolkitLeavesOver) {
    std::ostringstream err;
    EXPECT_EQ(ProgramOptions::RefuseRest({}, err), std::nullopt);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(ProgramOptions::RefuseRest({"model.qvf", "--verison"}, err), 2);
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
              "quervale: unknown argument \"model.qvf\"");
}

} // namespace
} // namespace quervale
