// SPDX-License-Identifier: GPL-3.0-or-later
// The questions answered from a script, every question recorded.
#pragma once

#include "editing/Questioner.h"

#include <deque>
#include <string>
#include <vector>

namespace quervale {

class ScriptedQuestioner : public Questioner {
public:
    void Answer(SaveChangesAnswer answer) { answers_.push_back(answer); }
    void Answer(ReplaceAnswer answer) { replaceAnswers_.push_back(answer); }

    // A question beyond the script is answered as Cancel would be: nothing is lost.
    SaveChangesAnswer AskSaveChanges(const std::string& question) override {
        asked.push_back(question);
        if (answers_.empty())
            return SaveChangesAnswer::Cancel;
        SaveChangesAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    ReplaceAnswer AskReplace(const std::string& question) override {
        asked.push_back(question);
        if (replaceAnswers_.empty())
            return ReplaceAnswer::Cancel;
        ReplaceAnswer answer = replaceAnswers_.front();
        replaceAnswers_.pop_front();
        return answer;
    }

    // Both questions, in the order they were asked.
    std::vector<std::string> asked;

private:
    std::deque<SaveChangesAnswer> answers_;
    std::deque<ReplaceAnswer> replaceAnswers_;
};

} // namespace quervale
