// SPDX-License-Identifier: GPL-3.0-or-later
// The text prompt as a Qt input dialog.
#pragma once

#include "editing/Prompter.h"

namespace quervale {

class QtPrompter : public Prompter {
public:
    std::string Ask(const std::string& prompt, const std::string& title) override;
};

} // namespace quervale
