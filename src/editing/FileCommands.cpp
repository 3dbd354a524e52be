// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands over the document, the dialogs and the recent files.
#include "editing/FileCommands.h"

#include "editing/ElementPlacer.h"
#include "io/PathNames.h"
#include "io/SaveFileReader.h"

#include <filesystem>

namespace quervale {

FileCommands::FileCommands(Document& document, FileChooser& chooser, Questioner& questioner,
                           Messenger& messenger, RecentFiles& recent)
    : document_(document), chooser_(chooser), questioner_(questioner), messenger_(messenger),
      recent_(recent) {}

void FileCommands::ShowError(const std::string& text) {
    messenger_.Show(text, kErrorTitle, MessageIcon::Error);
}

// An unmodified document needs no question. Choosing Save gives the result of Save, so a failed or
// cancelled save keeps the changes.
bool FileCommands::MayDiscardChanges() {
    if (!document_.modified())
        return true;
    std::string name = ShownFileName(document_.path());
    switch (questioner_.AskSaveChanges("Save changes to " + name + "?")) {
    case SaveChangesAnswer::Save:
        return Save();
    case SaveChangesAnswer::Discard:
        return true;
    case SaveChangesAnswer::Cancel:
        return false;
    }
    // Reached only by an answer outside the three handled ones; it is treated as Cancel.
    return false;
}

void FileCommands::New() {
    if (MayDiscardChanges())
        document_.Begin({Truss(), document_.view()}, "");
}

bool FileCommands::Save() {
    const std::string& path = document_.path();
    // A document without a path is saved through Save As.
    if (path.empty())
        return SaveAs();
    // The overwrite question is asked only when Replaces says so; answering Save As chooses
    // another file instead.
    if (Replaces(path)) {
        switch (questioner_.AskReplace("Replace " + ShownFileName(path) + "?")) {
        case ReplaceAnswer::Replace:
            break;
        case ReplaceAnswer::SaveAs:
            return SaveAs();
        case ReplaceAnswer::Cancel:
            return false;
        }
    }
    return Write();
}

// Only a write that worked records the path as known and adds it to the recent files.
bool FileCommands::Write() {
    Status saved = document_.Save();
    if (!saved) {
        ShowError("Could not save to " + ShownPath(document_.path()) + ": " + saved.error());
        return false;
    }
    Know(document_.path());
    recent_.Add(document_.path());
    return true;
}

// No question is needed when the file does not exist. A file this session has not read or written
// is always asked about. For a known file, a truss with elements goes ahead; an empty truss asks
// only if the file is unreadable or holds elements, so an empty model never silently overwrites
// one.
bool FileCommands::Replaces(const std::string& path) const {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored))
        return false;
    if (!known_.contains(ResolvedPath(path)))
        return true;
    if (!document_.truss().empty())
        return false;
    Result<Model> there = ReadSaveFile(path);
    return !there || !there.value().truss.empty();
}

void FileCommands::Know(const std::string& path) {
    // Resolved paths are stored, so two spellings of one file count as the same file.
    known_.insert(ResolvedPath(path));
}

bool FileCommands::SaveAs() {
    std::optional<std::string> path = chooser_.ChooseFileToSave(document_.path());
    if (!path)
        return false;
    // The path changes only with a save that worked, so a failed Save As leaves the document
    // pointing at the file it came from.
    // The dialog has asked before choosing a file that exists.
    std::string previous = document_.path();
    document_.SetPath(*path);
    if (!Write()) {
        document_.SetPath(previous);
        return false;
    }
    return true;
}

// The model passed in is changed only when the file reads.
bool FileCommands::Read(const std::string& path, Model& model) {
    Result<Model> read = ReadSaveFile(path);
    if (!read) {
        ShowError("Could not load " + ShownPath(path) + ": " + read.error());
        // A file that is gone stays gone from the recent files too.
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored))
            recent_.Remove(path);
        return false;
    }
    model = std::move(read.value());
    return true;
}

// Reloads the document's own file after the discard question; without a path it becomes Open.
void FileCommands::Load() {
    if (document_.path().empty()) {
        Open();
        return;
    }
    if (!MayDiscardChanges())
        return;
    if (Status loaded = document_.Load(); !loaded) {
        ShowError("Could not load " + ShownPath(document_.path()) + ": " + loaded.error());
        return;
    }
    Know(document_.path());
    recent_.Add(document_.path());
}

void FileCommands::Open() {
    if (!MayDiscardChanges())
        return;
    if (std::optional<std::string> path = chooser_.ChooseFileToOpen(document_.path()))
        OpenPath(*path);
}

void FileCommands::OpenFile(const std::string& path) {
    if (MayDiscardChanges())
        OpenPath(path);
}

// Unlike the other ways of opening, no discard question is asked, and the model goes in through
// Begin rather than Open.
void FileCommands::OpenAtStart(const std::string& path) {
    Model model;
    if (!Read(path, model))
        return;
    document_.Begin(std::move(model), path);
    Know(path);
    recent_.Add(path);
}

void FileCommands::OpenPath(const std::string& path) {
    Model model;
    // A file that cannot be read leaves the document as it was, with the user told why.
    if (!Read(path, model))
        return;
    document_.Open(std::move(model), path);
    Know(path);
    recent_.Add(path);
}

} // namespace quervale
