// SPDX-License-Identifier: GPL-3.0-or-later
// The report of a save file, on the paper of the system's locale, dated today.
#include "ReportCommand.h"

#include "GuiApplication.h"
#include "UnitOptions.h"
#include "editing/SolveCommand.h"
#include "io/SaveFileReader.h"
#include "platform/Paper.h"
#include "platform/PictureFormat.h"
#include "platform/ReportDocument.h"

#include <CLI/CLI.hpp>

#include <QDate>

#include <filesystem>
#include <memory>
#include <string>

namespace quervale {

namespace {

// CLI11 fills these fields, and RunReport reads them.
struct ReportOptions {
    std::string file;
    std::string out;
    UnitOptions units;
    bool worked = false;
};

// Returns 2 when the output name is not .pdf, checked before the file is read. It returns 1 when
// reading, starting the GUI application or saving fails, and 0 otherwise.
int RunReport(const ReportOptions& options, std::ostream& err) {
    if (PictureFormatOf(options.out) != PictureFormat::Pdf) {
        err << "quervale-cli: " << options.out << ": the report's name must end in .pdf\n";
        return 2;
    }
    Result<Model> read = ReadSaveFile(options.file);
    if (!read) {
        err << "quervale-cli: " << options.file << ": " << read.error() << "\n";
        return 1;
    }
    ApplyUnits(options.units, read.value());
    // The report is drawn with the GUI application, so it must exist before the ReportDocument is
    // built.
    GuiApplication application;
    if (!application.ok()) {
        err << "quervale-cli: report needs a GUI application\n";
        return 1;
    }
    // Unlike render, report always solves, because its tables include results.
    SolvedModel solved = SolveCommand::Solved(read.value());
    // Only the file's own name goes into the report, so "models/bridge.qvf" shows as "bridge.qvf".
    // The date is today's local date in ISO form.
    ReportDocument report(solved, std::filesystem::path(options.file).filename().string(),
                          QDate::currentDate().toString(Qt::ISODate).toStdString(), SystemPaper(),
                          options.worked ? ReportDocument::Appendix::WorkedSolution
                                         : ReportDocument::Appendix::None);
    Status saved = report.Save(options.out);
    if (!saved) {
        err << "quervale-cli: " << options.out << ": " << saved.error() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

Command AddReportCommand(CLI::App& app) {
    auto options = std::make_shared<ReportOptions>();
    CLI::App* line = app.add_subcommand(
        "report", "solve the model and write its report as a PDF; needs no display");
    line->footer("The report is the one Edit > Export Report... writes: the drawing, tables of\n"
                 "nodes, members, loads and reactions, and the report text, dated today, on the\n"
                 "paper of the locale (Letter or A4). --worked adds the worked solution of\n"
                 "quervale-cli explain as an appendix.");
    line->add_option("FILE", options->file, "the save file (.qvf)")->required()->type_name("");
    line->add_option("OUT.pdf", options->out, "the report")->required()->type_name("");
    // The chosen units replace the file's units before the solve, so the report's labels use them.
    AddUnitOptions(*line, options->units);
    line->add_flag("--worked", options->worked,
                   "add the worked solution, as explain shows it, as an appendix");
    return {line, [options](std::ostream&, std::ostream& err) { return RunReport(*options, err); }};
}

} // namespace quervale
