// SPDX-License-Identifier: GPL-3.0-or-later
// The unsaved-changes question as a QMessageBox with Save, Discard and Cancel, and the question
// before a file is replaced with Yes, No (Save As) and Cancel.
#pragma once

#include "editing/Questioner.h"

namespace quervale {

class QtQuestioner : public Questioner {
public:
    SaveChangesAnswer AskSaveChanges(const std::string& question) override;
    ReplaceAnswer AskReplace(const std::string& question) override;
};

} // namespace quervale
