// SPDX-License-Identifier: GPL-3.0-or-later
// The question asked before unsaved changes would be lost; tests answer it from a script.
#pragma once

#include <string>

namespace quervale {

enum class SaveChangesAnswer { Save, Discard, Cancel };

class Questioner {
public:
    virtual ~Questioner() = default;
    // "Save changes to NAME?" with the buttons Save, Discard and Cancel.
    virtual SaveChangesAnswer AskSaveChanges(const std::string& question) = 0;
};

} // namespace quervale
