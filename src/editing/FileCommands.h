// SPDX-License-Identifier: GPL-3.0-or-later
// Save, Save As, Load, Open and Open Recent, and the question before unsaved changes are lost.
#pragma once

#include "document/Document.h"
#include "editing/FileChooser.h"
#include "editing/Messenger.h"
#include "editing/Questioner.h"
#include "editing/RecentFiles.h"

#include <set>
#include <string>

namespace quervale {

// Failures are told in a message box and change nothing. Every command that would replace a
// model with unsaved changes asks first, and goes ahead only on Save (when the save works) or
// Discard.
class FileCommands {
public:
    FileCommands(Document& document, FileChooser& chooser, Questioner& questioner,
                 Messenger& messenger, RecentFiles& recent);

    // Whether the model may go: it has no unsaved changes, or the user saved or discarded
    // them. Cancel, or a save that fails, says no.
    bool MayDiscardChanges();

    // An empty, untitled model where the history begins.
    void New();
    // An untitled model is saved as Save As does. A file that exists is replaced only after
    // asking, unless this session opened or saved it and the save would not empty it: No
    // offers Save As.
    bool Save();
    bool SaveAs();
    // The file the path names, as the path field has it; for an untitled model, as Open.
    void Load();
    // A file chosen in a dialog.
    void Open();
    // A file named by the recent files, a drop or the command line.
    void OpenFile(const std::string& path);
    // The file named on the command line, before anything was edited: the history begins with
    // it, so Undo cannot empty the model or take the path back. When it cannot be read the user
    // is told and the model stays empty.
    void OpenAtStart(const std::string& path);

private:
    bool Read(const std::string& path, Model& model);
    // Writes the model to its file, which becomes one this session knows.
    bool Write();
    // Whether the save would lose a file the user may not mean to lose: one this session
    // neither opened nor saved, or one a save of an empty model would empty.
    bool Replaces(const std::string& path) const;
    void Know(const std::string& path);
    void OpenPath(const std::string& path);
    void ShowError(const std::string& text);

    Document& document_;
    FileChooser& chooser_;
    Questioner& questioner_;
    Messenger& messenger_;
    RecentFiles& recent_;
    // The files this session opened or saved, as ResolvedPath names them.
    std::set<std::string> known_;
};

} // namespace quervale
