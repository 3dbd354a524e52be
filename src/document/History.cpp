// SPDX-License-Identifier: GPL-3.0-or-later
// Recording, merging, dropping, undoing and redoing steps.
#include "document/History.h"

#include <cassert>
#include <utility>

namespace quervale {

std::size_t History::BytesOf(const Step& step) {
    return sizeof(Step) + HeapBytes(step.caption) + step.edits.bytes();
}

void History::Record(Step step) {
    while (steps_.size() > done_) {
        bytes_ -= BytesOf(steps_.back());
        steps_.pop_back();
    }
    if (saved_ && *saved_ > position())
        saved_.reset(); // the saved state was undone and is now out of reach

    bool merges =
        step.mergeKey != 0 && done_ > 0 && steps_.back().mergeKey == step.mergeKey && !AtSaved();
    if (merges) {
        // Undone, the earlier step's edits after the new ones go back to before both.
        Step& last = steps_.back();
        bytes_ -= BytesOf(last);
        last.caption = std::move(step.caption);
        last.edits.Append(std::move(step.edits));
        bytes_ += BytesOf(last);
    } else {
        bytes_ += BytesOf(step);
        steps_.push_back(std::move(step));
        ++done_;
    }
    KeepWithinCap();
}

void History::AmendLast(Transaction edits) {
    assert(canUndo());
    Step& last = steps_[done_ - 1];
    bytes_ -= BytesOf(last);
    last.edits.Append(std::move(edits));
    bytes_ += BytesOf(last);
    KeepWithinCap();
}

void History::KeepWithinCap() {
    // The last step done stays whatever it holds: it is the one an undo takes back next.
    while (bytes_ > cap_ && steps_.size() > 1 && done_ > 1) {
        bytes_ -= BytesOf(steps_.front());
        steps_.pop_front();
        --done_;
        ++dropped_;
    }
    if (saved_ && *saved_ < dropped_)
        saved_.reset();
}

void History::Forget() {
    steps_.clear();
    done_ = 0;
    dropped_ = 0;
    bytes_ = 0;
    saved_ = 0;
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
    steps_[done_].edits.Undo();
    return true;
}

bool History::Redo() {
    if (!canRedo())
        return false;
    steps_[done_].edits.Redo();
    ++done_;
    return true;
}

} // namespace quervale
