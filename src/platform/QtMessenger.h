// SPDX-License-Identifier: GPL-3.0-or-later
// The message box as a Qt QMessageBox.
#pragma once

#include "editing/Messenger.h"

namespace quervale {

class QtMessenger : public Messenger {
public:
    void Show(const std::string& text, const std::string& title, MessageIcon icon) override;
};

} // namespace quervale
