// SPDX-License-Identifier: GPL-3.0-or-later
// The report of a save file, on the paper of the system's locale, dated today.
#include "ReportCommand.h"

#include "GuiApplication.h"
#include "io/SaveFileReader.h"
#include "platform/Paper.h"
#include "platform/PictureFormat.h"
#include "platform/ReportDocument.h"
#include "solver/SolvedModel.h"

#include <QDate>

#include <filesystem>

namespace quervale {

namespace {

constexpr const char* kUsage = "Usage: quervale-cli report FILE OUT.pdf\n";

} // namespace

int ReportCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    for (const std::string& arg : args)
        if (arg.rfind("--", 0) == 0) {
            err << "quervale-cli: unknown option \"" << arg << "\"\n" << kUsage;
            return 2;
        }
    if (args.size() != 2) {
        err << kUsage;
        return 2;
    }
    const std::string& file = args[0];
    const std::string& out = args[1];
    if (PictureFormatOf(out) != PictureFormat::Pdf) {
        err << "quervale-cli: " << out << ": the report's name must end in .pdf\n";
        return 2;
    }
    Result<Model> read = ReadSaveFile(file);
    if (!read) {
        err << "quervale-cli: " << file << ": " << read.error() << "\n";
        return 1;
    }
    GuiApplication application;
    if (!application.ok()) {
        err << "quervale-cli: report needs a GUI application\n";
        return 1;
    }
    SolvedModel solved = SolvedForExport(read.value(), nullptr);
    ReportDocument report(solved, std::filesystem::path(file).filename().string(),
                          QDate::currentDate().toString(Qt::ISODate).toStdString(), SystemPaper());
    Status saved = report.Save(out);
    if (!saved) {
        err << "quervale-cli: " << out << ": " << saved.error() << "\n";
        return 1;
    }
    return 0;
}

} // namespace quervale
