// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs the file and export commands choose through; tests answer them from a script.
#pragma once

#include <optional>
#include <string>

namespace quervale {

// What an export writes, which decides the files the dialog offers: a PDF report, a picture as
// PNG, SVG or PDF, or the results as CSV.
enum class ExportKind { Report, Picture, Results };

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // A save file to open, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFileToOpen(const std::string& startPath) = 0;
    // Where to save, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFileToSave(const std::string& startPath) = 0;
    // Where to export to, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseExportFile(ExportKind kind,
                                                        const std::string& startPath) = 0;
};

} // namespace quervale
