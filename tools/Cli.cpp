// SPDX-License-Identifier: GPL-3.0-or-later
// Command dispatch, usage text and version of quervale-cli.
#include "Cli.h"

#include "CheckCommand.h"
#include "SolveCommand.h"
#ifdef QUERVALE_RENDER
#include "RenderCommand.h"
#include "ReportCommand.h"
#endif

namespace quervale {

namespace {

constexpr const char* kUsage = "Usage: quervale-cli COMMAND [OPTIONS] FILE\n"
                               "\n"
                               "Commands:\n"
                               "  check FILE    read a save file and summarise its model\n"
                               "  solve FILE [--raw | --json | --csv]\n"
                               "                solve the model and print the report (--raw: the\n"
                               "                exact CR LF text; --json: every result as JSON;\n"
                               "                --csv: members and reactions as CSV tables)\n"
#ifdef QUERVALE_RENDER
                               "  render FILE OUT [--size WxH] [--solve] [--fit] [--forces]\n"
                               "                draw the model as the canvas shows it and write\n"
                               "                OUT as PNG, SVG or PDF (default size 1280x800\n"
                               "                pixels); --solve solves first, so reactions show\n"
                               "                values; --fit fits the whole model in, as View >\n"
                               "                Fit Model does; --forces solves and colours the\n"
                               "                members by their forces, with their values\n"
                               "  report FILE OUT.pdf\n"
                               "                solve the model and write its report as a PDF:\n"
                               "                the drawing, tables of nodes, members, loads and\n"
                               "                reactions, and the report text\n"
#endif
                               "\n"
                               "Options:\n"
                               "  --help        show this text\n"
                               "  --version     show the version\n";

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& command = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return 0;
    }
    if (command == "--version") {
        out << "quervale-cli " << QUERVALE_VERSION << "\n";
        return 0;
    }
    if (command == "check")
        return CheckCommand(rest, out, err);
    if (command == "solve")
        return SolveCommand(rest, out, err);
#ifdef QUERVALE_RENDER
    if (command == "render")
        return RenderCommand(rest, out, err);
    if (command == "report")
        return ReportCommand(rest, out, err);
#endif
    err << "quervale-cli: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
}

} // namespace

int Cli::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int status = RunCommand(args, out, err);
    // A full disk or a closed output shows at the latest when the output is flushed; a report
    // that did not arrive must not pass for one that did.
    if (!out.flush()) {
        err << "quervale-cli: cannot write to standard output\n";
        return 1;
    }
    return status;
}

} // namespace quervale
