// SPDX-License-Identifier: GPL-3.0-or-later
// A prompt that answers from a script and records every question it was asked.
#pragma once

#include "editing/Prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace quervale {

class ScriptedPrompter : public Prompter {
public:
    struct Question {
        std::string prompt;
        std::string title;
    };

    void Answer(std::initializer_list<std::string> answers) {
        answers_.insert(answers_.end(), answers);
    }

    // Answers in order; a question beyond the script is answered as Cancel would be.
    std::string Ask(const std::string& prompt, const std::string& title) override {
        asked.push_back({prompt, title});
        if (answers_.empty())
            return {};
        std::string answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    // The answers no question took, in order; the script is empty after.
    std::vector<std::string> TakeUnused() {
        std::vector<std::string> unused(answers_.begin(), answers_.end());
        answers_.clear();
        return unused;
    }

    std::vector<Question> asked;

private:
    std::deque<std::string> answers_;
};

} // namespace quervale
