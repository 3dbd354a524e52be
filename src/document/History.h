// SPDX-License-Identifier: GPL-3.0-or-later
// The steps that can be undone and redone, oldest first, kept within a memory cap.
#pragma once

#include "document/Transaction.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace quervale {

// About a quarter of a gigabyte: hundreds of clears of the largest model, and more single
// edits than anyone makes.
inline constexpr std::size_t kHistoryCap = std::size_t{256} << 20;

class History {
public:
    // A step done to the document: its edits, which take it back and do it again.
    struct Step {
        std::string caption; // "Add member 23"
        Transaction edits;
        // Steps with the same non-zero key follow one another into one: typing a scale is one
        // step, not one per key.
        int mergeKey = 0;
    };

    explicit History(std::size_t capBytes = kHistoryCap) : cap_(capBytes) {}

    // Takes a step that has just been done. The steps undone before it can no longer be redone;
    // the oldest steps go while the history is over its cap.
    void Record(Step step);

    // Adds edits to the last step done, as if it had made them too: what follows from it
    // without being a step of its own. There must be a step done.
    void AmendLast(Transaction edits);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // Empty when there is nothing to undo or redo.
    std::string undoCaption() const;
    std::string redoCaption() const;
    // Each returns whether there was a step to take back or to do again.
    bool Undo();
    bool Redo();

    // Drops every step: the document as it stands is where the history begins, and it is the
    // one in its file.
    void Forget();

    // The document as it stands is the one in its file; AtSaved() holds until a step is done,
    // undone or redone away from here.
    void MarkSaved() { saved_ = position(); }
    bool AtSaved() const { return saved_ == position(); }

    // What the steps keep: their edits, what those hold, and their captions.
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return steps_.size(); }

private:
    static std::size_t BytesOf(const Step& step);
    // Forgets the oldest steps while the history is over its cap.
    void KeepWithinCap();
    // Steps are numbered from the first ever recorded, so that dropping old ones keeps the
    // saved position meaning the same state.
    std::size_t position() const { return dropped_ + done_; }

    std::deque<Step> steps_;
    std::size_t done_ = 0; // steps_[0 .. done_) are done, the rest undone
    std::size_t dropped_ = 0;
    std::size_t bytes_ = 0;
    std::size_t cap_;
    std::optional<std::size_t> saved_ = 0;
};

} // namespace quervale
