// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of quervale-cli, read by CLI11: its commands, their help, and the exit
// status of a line it does not understand.
#include "Cli.h"

#include "CheckCommand.h"
#include "Command.h"
#include "ExplainCommand.h"
#include "SolveCommand.h"
#ifdef QUERVALE_RENDER
#include "RenderCommand.h"
#include "ReportCommand.h"
#endif

#include "io/PathNames.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cassert>
#include <memory>
#include <sstream>

namespace quervale {

namespace {

constexpr const char* kName = "quervale-cli";
constexpr const char* kDescription =
    "Checks, solves and draws Quervale save files (.qvf) without a window.";
constexpr const char* kFooter =
    "Run \"quervale-cli COMMAND --help\" for what a command takes and writes.\n"
    "Exit status: 0 done, 1 a file it cannot read or write, 2 a command line it does not\n"
    "understand.";

// What a line that failed to parse is told: the usage of the command it was for.
void TellUsage(const CLI::App& app, const CLI::Formatter& formatter,
               const std::vector<Command>& commands, std::ostream& err) {
    const CLI::App* failed = &app;
    std::string name = kName;
    for (const Command& command : commands) {
        if (command.line->parsed()) {
            failed = command.line;
            name += " " + command.line->get_name();
        }
    }
    err << formatter.make_usage(failed, name) << "Run \"" << name << " --help\" for more.\n";
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app(kDescription, kName);
    auto formatter = std::make_shared<CLI::Formatter>();
    formatter->label("SUBCOMMAND", "COMMAND");
    app.formatter(formatter);
    app.set_help_flag("-h,--help", "show the help");
    app.set_version_flag("--version", std::string(kName) + " " + QUERVALE_VERSION,
                         "show the version");
    app.footer(kFooter);
    app.require_subcommand(1);
    std::vector<Command> commands = {AddCheckCommand(app), AddSolveCommand(app),
                                     AddExplainCommand(app)};
#ifdef QUERVALE_RENDER
    commands.push_back(AddRenderCommand(app));
    commands.push_back(AddReportCommand(app));
#endif
    for (const Command& command : commands)
        command.line->group("Commands");

    if (args.empty()) {
        err << kName << ": a command is needed\n";
        TellUsage(app, *formatter, commands, err);
        return 2;
    }
    // CLI11 would take a misspelt command for a missing one.
    if (args.front().rfind('-', 0) != 0 &&
        std::none_of(commands.begin(), commands.end(), [&](const Command& command) {
            return command.line->get_name() == args.front();
        })) {
        err << kName << ": unknown command \"" << args.front() << "\"\n";
        TellUsage(app, *formatter, commands, err);
        return 2;
    }
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // --help and --version end the run here, as a success.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(error, out, err);
        err << kName << ": " << error.what() << "\n";
        TellUsage(app, *formatter, commands, err);
        return 2;
    }
    // The line parsed, so it named exactly one command.
    auto chosen = std::find_if(commands.begin(), commands.end(),
                               [](const Command& command) { return command.line->parsed(); });
    assert(chosen != commands.end());
    return chosen->run(out, err);
}

} // namespace

int Cli::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // What a command prints can quote a file name, a command line or a model's text, and any of
    // them can hold an escape sequence: everything passes one gate on its way to the terminal.
    std::ostringstream printed;
    std::ostringstream told;
    int status = RunCommand(args, printed, told);
    out << EscapedForTerminal(printed.view());
    err << EscapedForTerminal(told.view());
    // A full disk or a closed output shows at the latest when the output is flushed; a report
    // that did not arrive must not pass for one that did.
    if (!out.flush()) {
        err << "quervale-cli: cannot write to standard output\n";
        return 1;
    }
    return status;
}

} // namespace quervale
