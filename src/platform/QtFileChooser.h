// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs as QFileDialog: save files to open and save, and the files of each export.
#pragma once

#include "editing/FileChooser.h"

namespace quervale {

class QtFileChooser : public FileChooser {
public:
    std::optional<std::string> ChooseFileToOpen(const std::string& startPath) override;
    std::optional<std::string> ChooseFileToSave(const std::string& startPath) override;
    std::optional<std::string> ChooseExportFile(ExportKind kind,
                                                const std::string& startPath) override;
};

} // namespace quervale
