// SPDX-License-Identifier: GPL-3.0-or-later
// The solver from the command line: the report as text, as exact bytes, with every result as
// JSON for scripts, or as CSV for spreadsheets.
#include "SolveCommand.h"

#include "UnitOptions.h"

#include "editing/SolveCommand.h"
#include "io/SaveFileReader.h"
#include "model/LineEnd.h"
#include "results/ReportText.h"
#include "results/ResultsCsv.h"
#include "results/ResultsJson.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace quervale {

namespace {

// The keys of --json, as results/ResultsJson.h writes them.
constexpr const char* kJsonKeys =
    "--json writes one object, its keys in this order:\n"
    "  state             \"solved\", \"mechanism\", \"cannotHold\" or \"notReliable\"\n"
    "  method            \"none\", \"joints\", \"equilibrium\" or \"stiffness\"\n"
    "  redundants        members and supports beyond those needed\n"
    "  nodesThatCanMove  the first node of each joint a mechanism moves, ascending\n"
    "  nodes             one object per node: number, x, y, dx and dy (how far the loads\n"
    "                    move it, in load x length / EA)\n"
    "  members           one object per member: number, name (as the report names it),\n"
    "                    nodes (the node at each end, null for none), thrust (the force,\n"
    "                    tension positive), elongation (thrust x length / EA), solved\n"
    "  supports          one object per support: number, kind (the file's word), h (toward\n"
    "                    +x), v (positive downward), solved\n"
    "  report            the report, lines ended by CR LF\n"
    "  units             force and length: the units the model names, \"\" for none\n"
    "A value the solve did not find is null. Numbers have every digit: each reads back as\n"
    "exactly the value the solve found.";

// The excludes calls in AddSolveCommand allow at most one of raw, json and csv.
struct SolveLineOptions {
    std::string file;
    bool raw = false;
    bool json = false;
    bool csv = false;
    UnitOptions units;
};

// Bare line feeds, and a last one, for reading in a terminal.
std::string TerminalText(const std::string& report) {
    // A report that does not end in a line feed gets one added, so the shell prompt starts on a
    // fresh line. An empty report stays empty.
    std::string out = WithLineFeeds(report);
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return out;
}

// Needs no GUI application. It returns 1 only when the file cannot be read; a model that solves as
// a mechanism or cannot hold still returns 0, and the state appears in the output.
int RunSolve(const SolveLineOptions& options, std::ostream& out, std::ostream& err) {
    Result<Model> read = ReadSaveFile(options.file);
    if (!read) {
        err << "quervale-cli: " << options.file << ": " << read.error() << "\n";
        return 1;
    }
    ApplyUnits(options.units, read.value());
    // The units are applied before the solve, so every output form below labels with them.
    const SolvedModel solved = SolveCommand::Solved(read.value());
    const Truss& truss = solved.model.truss;
    const AnalysisSettings& settings = solved.model.settings;
    // The report is built once, because the JSON carries it and the raw and terminal forms print
    // it.
    const std::string report = ReportText(solved.result, truss, settings);
    // Checked in the order JSON, CSV, raw and then terminal text. Since the flags exclude each
    // other, the order only decides the default.
    if (options.json)
        out << ResultsJson(truss, solved.result, report, settings);
    else if (options.csv)
        out << ResultsCsv(truss, solved.result, settings);
    else if (options.raw)
        out << report;
    else
        out << TerminalText(report);
    return 0;
}

} // namespace

Command AddSolveCommand(CLI::App& app) {
    auto options = std::make_shared<SolveLineOptions>();
    CLI::App* line = app.add_subcommand(
        "solve", "solve the model as the Solve command does and print the report");
    line->add_option("FILE", options->file, "the save file (.qvf)")->required()->type_name("");
    CLI::Option* raw =
        line->add_flag("--raw", options->raw, "the report's exact text, lines ended by CR LF");
    CLI::Option* json =
        line->add_flag("--json", options->json, "every member and support as JSON (see below)");
    CLI::Option* csv = line->add_flag(
        "--csv", options->csv, "the members and reactions as the CSV tables of Export Results");
    // CLI11 refuses any two of these flags together while it reads the line, before RunSolve runs.
    raw->excludes(json)->excludes(csv);
    json->excludes(csv);
    AddUnitOptions(*line, options->units);
    // The footer shows the JSON keys in the subcommand's help.
    line->footer(kJsonKeys);
    // Results go to out and failures go to err, so a script can capture out alone.
    return {line, [options](std::ostream& out, std::ostream& err) {
                return RunSolve(*options, out, err);
            }};
}

} // namespace quervale
