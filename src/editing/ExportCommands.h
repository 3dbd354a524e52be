// SPDX-License-Identifier: GPL-3.0-or-later
// Export report, Export picture and Export results: the results out of the program, in files
// other programs read.
#pragma once

#include "document/Document.h"
#include "editing/Exporter.h"
#include "editing/FileChooser.h"
#include "editing/Messenger.h"

#include <string>

namespace quervale {

// Each asks where to write, starting beside the model's file under its name, writes, and tells
// a failure in a message box. The document is only read: a model whose results are not
// current is solved as a copy, as the Solve command would solve it.
class ExportCommands {
public:
    ExportCommands(const Document& document, FileChooser& chooser, Messenger& messenger,
                   Exporter& exporter);

    // Return whether a file was written.
    bool ExportReport();
    bool ExportPicture();
    bool ExportResults();

private:
    std::string StartPath(const char* extension) const;
    bool Written(const std::string& path, const Status& status);

    const Document& document_;
    FileChooser& chooser_;
    Messenger& messenger_;
    Exporter& exporter_;
};

} // namespace quervale
