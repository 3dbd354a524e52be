// SPDX-License-Identifier: GPL-3.0-or-later
// The export commands: a file chosen, the results made, the file written or the failure told.
#include "editing/ExportCommands.h"

#include "editing/ElementPlacer.h"
#include "editing/SolveCommand.h"
#include "io/PathNames.h"
#include "results/ResultsCsv.h"

#include <filesystem>
#include <optional>

namespace quervale {

ExportCommands::ExportCommands(const Document& document, FileChooser& chooser, Messenger& messenger,
                               Exporter& exporter)
    : document_(document), chooser_(chooser), messenger_(messenger), exporter_(exporter) {}

// Swaps the extension of the document's path: "a/bridge.sav" with ".pdf" gives "a/bridge.pdf".
std::string ExportCommands::StartPath(const char* extension) const {
    return std::filesystem::path(document_.path()).replace_extension(extension).string();
}

// On failure the message names the chosen path and the reason the status gives.
bool ExportCommands::Written(const std::string& path, const Status& status) {
    if (status)
        return true;
    messenger_.Show("Could not save to " + ShownPath(path) + ": " + status.error(), kErrorTitle,
                    MessageIcon::Error);
    return false;
}

bool ExportCommands::ExportReport() {
    std::optional<std::string> path =
        chooser_.ChooseExportFile(ExportKind::Report, StartPath(".pdf"));
    if (!path)
        return false;
    // Results are used only while current; otherwise null is passed and ForExport solves a copy of
    // the model.
    SolvedModel solved = SolveCommand::ForExport(
        document_.model(), document_.resultsCurrent() ? document_.results() : nullptr);
    // The report is headed by the model file's name without its folders.
    std::string title = std::filesystem::path(document_.path()).filename().string();
    return Written(*path, exporter_.WriteReport(solved, title, *path));
}

bool ExportCommands::ExportPicture() {
    std::optional<std::string> path =
        chooser_.ChooseExportFile(ExportKind::Picture, StartPath(".png"));
    if (!path)
        return false;
    // The picture is painted from the canvas as it is, so nothing is solved.
    return Written(*path, exporter_.WritePicture(*path));
}

bool ExportCommands::ExportResults() {
    std::optional<std::string> path =
        chooser_.ChooseExportFile(ExportKind::Results, StartPath(".csv"));
    if (!path)
        return false;
    SolvedModel solved = SolveCommand::ForExport(
        document_.model(), document_.resultsCurrent() ? document_.results() : nullptr);
    // The CSV text is built from the same solved copy and written in one call.
    return Written(
        *path, exporter_.WriteText(
                   ResultsCsv(solved.model.truss, solved.result, solved.model.settings), *path));
}

} // namespace quervale
