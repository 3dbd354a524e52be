// SPDX-License-Identifier: GPL-3.0-or-later
// The questions asked before unsaved changes or a file would be lost; tests answer them from a
// script.
#pragma once

#include <string>

namespace quervale {

enum class SaveChangesAnswer { Save, Discard, Cancel };
enum class ReplaceAnswer { Replace, SaveAs, Cancel };

class Questioner {
public:
    virtual ~Questioner() = default;
    // "Save changes to NAME?" with the buttons Save, Discard and Cancel.
    virtual SaveChangesAnswer AskSaveChanges(const std::string& question) = 0;
    // "Replace NAME?" with the buttons Yes, No (which offers Save As) and Cancel.
    virtual ReplaceAnswer AskReplace(const std::string& question) = 0;
};

} // namespace quervale
