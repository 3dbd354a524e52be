// SPDX-License-Identifier: GPL-3.0-or-later
// The modal text prompt the commands ask their questions through; tests answer it from a script.
#pragma once

#include <string>

namespace quervale {

class Prompter {
public:
    virtual ~Prompter() = default;
    // Cancel and an empty field both give the empty text. An empty title shows the program's
    // name.
    virtual std::string Ask(const std::string& prompt, const std::string& title) = 0;
};

} // namespace quervale
