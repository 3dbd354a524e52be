// The file dialogs as QFileDialog, showing save files only.
#pragma once

#include "editing/FileChooser.h"

namespace quervale {

class QtFileChooser : public FileChooser {
public:
    std::optional<std::string> ChooseFileToOpen(const std::string& startPath) override;
    std::optional<std::string> ChooseFileToSave(const std::string& startPath) override;
};

} // namespace quervale
