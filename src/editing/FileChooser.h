// The file dialogs the file commands choose through; tests answer them from a script.
#pragma once

#include <optional>
#include <string>

namespace quervale {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // A save file to open, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFileToOpen(const std::string& startPath) = 0;
    // Where to save, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFileToSave(const std::string& startPath) = 0;
};

} // namespace quervale
