// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-truss, view, settings and path edits, and applying a transaction's edits backward and
// forward.
#include "document/Transaction.h"

#include <cassert>
#include <iterator>

namespace quervale {

// Records whole-value edits and plays a transaction's edits backward and forward. Each Replace
// method swaps the new value into the model, path or results at once and keeps the displaced one,
// so a kept entry holds the side the model does not. Undo and Redo swap those entries back: the
// element logs kind by kind, then views, settings, paths and results. Append folds a later
// transaction on the same model into this one, so a merged history step undoes both, and bytes is
// what History counts against its cap.
void Transaction::ReplaceTruss(Truss truss) {
    ForEachKind([&]<Element T>(std::type_identity<T>) {
        Table<T> table;
        truss.ExchangeTable(table);
        ReplaceTable(std::move(table));
    });
}

void Transaction::ReplaceView(View view) {
    // The entry holds the old view now and the new one once undone, so the larger of the two is
    // counted.
    heldBytes_ += std::max(HeapBytes(view), HeapBytes(model_->view));
    std::swap(model_->view, view);
    views_.push_back(std::move(view));
}

void Transaction::ReplaceSettings(AnalysisSettings settings) {
    heldBytes_ += std::max(HeapBytes(settings), HeapBytes(model_->settings));
    std::swap(model_->settings, settings);
    settings_.push_back(std::move(settings));
}

void Transaction::ReplacePath(std::string path) {
    heldBytes_ += std::max(HeapBytes(path), HeapBytes(*path_));
    std::swap(*path_, path);
    paths_.push_back(std::move(path));
}

void Transaction::ReplaceResults(ResultsState results) {
    heldBytes_ += std::max(HeapBytes(results), HeapBytes(*results_));
    std::swap(*results_, results);
    resultsStates_.push_back(std::move(results));
}

void Transaction::Undo() {
    ForEachKind([&]<Element T>(std::type_identity<T>) {
        std::vector<Edit<T>>& edits = LogOf<T>().edits;
        // Last first, so each edit meets the table as later edits left it: an add at 3 then a
        // removal of 3 undo as insert at 3, then take 3.
        for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
            Apply(*edit, false);
    });
    // With view A replaced by B then C, views_ is [A, B]; swapping backward leaves the model at A
    // and views_ at [B, C], which swapping forward turns back.
    for (auto view = views_.rbegin(); view != views_.rend(); ++view)
        std::swap(model_->view, *view);
    for (auto settings = settings_.rbegin(); settings != settings_.rend(); ++settings)
        std::swap(model_->settings, *settings);
    for (auto path = paths_.rbegin(); path != paths_.rend(); ++path)
        std::swap(*path_, *path);
    for (auto results = resultsStates_.rbegin(); results != resultsStates_.rend(); ++results)
        std::swap(*results_, *results);
}

void Transaction::Redo() {
    ForEachKind([&]<Element T>(std::type_identity<T>) {
        for (Edit<T>& edit : LogOf<T>().edits)
            Apply(edit, true);
    });
    for (View& view : views_)
        std::swap(model_->view, view);
    for (AnalysisSettings& settings : settings_)
        std::swap(model_->settings, settings);
    for (std::string& path : paths_)
        std::swap(*path_, path);
    for (ResultsState& results : resultsStates_)
        std::swap(*results_, results);
}

void Transaction::Append(Transaction&& later) {
    // All targets must match, since the appended edits are swapped against the same model, path
    // and results.
    assert(later.model_ == model_ && later.path_ == path_ && later.results_ == results_);
    auto append = [](auto& to, auto& from) {
        to.insert(to.end(), std::make_move_iterator(from.begin()),
                  std::make_move_iterator(from.end()));
        from.clear();
    };
    ForEachKind([&]<Element T>(std::type_identity<T>) {
        Log<T>& log = LogOf<T>();
        Log<T>& from = later.LogOf<T>();
        // The later tables go after this log's own: their numbers move up by as many.
        for (Edit<T>& edit : from.edits)
            if (edit.kind == Edit<T>::Kind::TableReplaced)
                edit.number += static_cast<int>(log.tables.size());
        // The numbers were shifted above while log.tables still had only its own count; appending
        // the tables first would shift by too many.
        append(log.edits, from.edits);
        append(log.tables, from.tables);
    });
    append(views_, later.views_);
    append(settings_, later.settings_);
    append(paths_, later.paths_);
    append(resultsStates_, later.resultsStates_);
    // Zeroing the later count keeps its bytes from being counted in both transactions.
    heldBytes_ += std::exchange(later.heldBytes_, 0);
}

std::size_t Transaction::bytes() const {
    std::size_t bytes = sizeof(Transaction) + heldBytes_;
    ForEachKind([&]<Element T>(std::type_identity<T>) {
        const Log<T>& log = LogOf<T>();
        // Capacity rather than size, since reserved slots are held memory too.
        bytes += log.edits.capacity() * sizeof(Edit<T>) + log.tables.capacity() * sizeof(Table<T>);
    });
    return bytes + views_.capacity() * sizeof(View) +
           settings_.capacity() * sizeof(AnalysisSettings) +
           paths_.capacity() * sizeof(std::string) +
           resultsStates_.capacity() * sizeof(ResultsState);
}

} // namespace quervale
