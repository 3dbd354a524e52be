// SPDX-License-Identifier: GPL-3.0-or-later
// A message box that records what it was asked to show instead of showing it.
#pragma once

#include "editing/Messenger.h"

#include <string>
#include <vector>

namespace quervale {

class RecordingMessenger : public Messenger {
public:
    struct Message {
        std::string text;
        std::string title;
        MessageIcon icon;
    };

    void Show(const std::string& text, const std::string& title, MessageIcon icon) override {
        shown.push_back({text, title, icon});
    }

    std::vector<Message> shown;
};

} // namespace quervale
