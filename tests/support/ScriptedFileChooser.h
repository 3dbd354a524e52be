// SPDX-License-Identifier: GPL-3.0-or-later
// File dialogs that answer from a script and record where they started.
#pragma once

#include "editing/FileChooser.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quervale {

class ScriptedFileChooser : public FileChooser {
public:
    // An empty optional stands for Cancel; a dialog beyond the script is cancelled.
    void Answer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }

    std::optional<std::string> ChooseFileToOpen(const std::string& startPath) override {
        return Next("open", startPath);
    }
    std::optional<std::string> ChooseFileToSave(const std::string& startPath) override {
        return Next("save", startPath);
    }
    std::optional<std::string> ChooseExportFile(ExportKind kind,
                                                const std::string& startPath) override {
        switch (kind) {
        case ExportKind::Report:
            return Next("export report", startPath);
        case ExportKind::Picture:
            return Next("export picture", startPath);
        case ExportKind::Results:
            return Next("export results", startPath);
        }
        return std::nullopt;
    }

    // "open", "save" or "export" and the kind, then a blank and the start path.
    std::vector<std::string> asked;

private:
    std::optional<std::string> Next(const char* kind, const std::string& startPath) {
        asked.push_back(std::string(kind) + " " + startPath);
        if (answers_.empty())
            return std::nullopt;
        std::optional<std::string> answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::deque<std::optional<std::string>> answers_;
};

} // namespace quervale
