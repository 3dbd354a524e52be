// SPDX-License-Identifier: GPL-3.0-or-later
// Recording, merging, dropping, undoing and redoing steps.
#include "document/History.h"

#include <utility>

namespace quervale {

void History::Record(Step step) {
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    if (saved_ && *saved_ > position())
        saved_.reset(); // the saved state was undone and is now out of reach

    bool merges =
        step.mergeKey != 0 && done_ > 0 && steps_.back().mergeKey == step.mergeKey && !AtSaved();
    if (merges) {
        // The earlier step's undo goes back to before both; the new redo goes to after both.
        Step& last = steps_.back();
        last.caption = std::move(step.caption);
        last.redo = std::move(step.redo);
        return;
    }
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    ++done_;
    while (bytes_ > cap_ && steps_.size() > 1) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        --done_;
        ++dropped_;
    }
    if (saved_ && *saved_ < dropped_)
        saved_.reset();
}

std::string History::undoCaption() const {
    return canUndo() ? steps_[done_ - 1].caption : std::string();
}

std::string History::redoCaption() const {
    return canRedo() ? steps_[done_].caption : std::string();
}

bool History::Undo() {
    if (!canUndo())
        return false;
    --done_;
    steps_[done_].undo();
    return true;
}

bool History::Redo() {
    if (!canRedo())
        return false;
    steps_[done_].redo();
    ++done_;
    return true;
}

} // namespace quervale
