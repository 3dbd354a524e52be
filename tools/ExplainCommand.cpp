// SPDX-License-Identifier: GPL-3.0-or-later
// The worked solution from the command line, as text or as JSON.
#include "ExplainCommand.h"

#include "editing/SolveCommand.h"
#include "io/SaveFileReader.h"
#include "model/LineEnd.h"
#include "results/Explanation.h"
#include "results/ExplanationJson.h"
#include "results/ExplanationText.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace quervale {

namespace {

// The footer of explain --help, so that scripts find every key of the JSON, in the order it is
// written, beside the options.
constexpr const char* kExplainKeys =
    "--json writes one object, its keys in this order:\n"
    "  state, method      as solve --json gives them\n"
    "  reactions          about (the point of the moments), equations (with the numbers\n"
    "                     put in), supports: {support, h, v}\n"
    "  steps              the method of joints in its order: {joint, members, equations,\n"
    "                     forces: {\"member number\": force}}, each force as solve --json\n"
    "  stall              why the joints stopped, or null\n"
    "  rest               how the rest was found: {method, reason, members}, or null\n"
    "  zeroForceMembers   {member, rule, joint}: rule twoMembers or thirdMember\n"
    "  zeroByComputation  members found to carry nothing only by the solve\n"
    "  determinacy        {members, reactions, joints, degree, rank, verdict}\n"
    "  mechanism          {nodesThatCanMove, mode: [{node, x, y}], cause, fixes:\n"
    "                     [{addMember: [i, j]} | {hinge: support}]}, or null";

// Filled in by CLI11 while the command line is parsed, and read by RunExplain only afterwards,
// through the pointer that AddExplainCommand shares with the returned run.
struct ExplainOptions {
    std::string file;
    bool json = false;
};

// Reads the file, solves it the way SolveCommand::Solved does, then explains that solve; it
// returns 1 for a file the reader refuses and 0 otherwise.
int RunExplain(const ExplainOptions& options, std::ostream& out, std::ostream& err) {
    Result<Model> read = ReadSaveFile(options.file);
    if (!read) {
        err << "quervale-cli: " << options.file << ": " << read.error() << "\n";
        return 1;
    }
    const SolvedModel solved = SolveCommand::Solved(read.value());
    // The explanation is built from the model that Solved returns, not from the one read, so that
    // it matches the result it is printed with.
    const Explanation explanation = Explain(solved.model.truss, solved.result);
    // The JSON is written as ExplanationJson returns it, and only the text goes through
    // WithLineFeeds.
    if (options.json)
        out << ExplanationJson(explanation, solved.result);
    else
        out << WithLineFeeds(ExplanationText(explanation, solved.result));
    return 0;
}

} // namespace

Command AddExplainCommand(CLI::App& app) {
    // Shared with the run returned below, which outlives this call.
    auto options = std::make_shared<ExplainOptions>();
    CLI::App* line = app.add_subcommand(
        "explain", "solve the model and show how: reactions, the joints step by step, members "
                   "that carry nothing, determinacy, and what moves a mechanism");
    line->add_option("FILE", options->file, "the save file (.qvf)")->required()->type_name("");
    line->add_flag("--json", options->json, "the same as JSON (see below)");
    // Shown after the options in explain --help.
    line->footer(kExplainKeys);
    return {line, [options](std::ostream& out, std::ostream& err) {
                return RunExplain(*options, out, err);
            }};
}

} // namespace quervale
