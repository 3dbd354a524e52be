// SPDX-License-Identifier: GPL-3.0-or-later
// The modal message box with one OK button; tests record what it was asked to show.
#pragma once

#include <string>

namespace quervale {

enum class MessageIcon { None, Information, Error };

class Messenger {
public:
    virtual ~Messenger() = default;
    virtual void Show(const std::string& text, const std::string& title, MessageIcon icon) = 0;
};

} // namespace quervale
