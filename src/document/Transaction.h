// SPDX-License-Identifier: GPL-3.0-or-later
// One step of the history as data: the edits it made to the model and to the name of its file.
#pragma once

#include "document/ResultsState.h"
#include "model/Model.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace quervale {

// What a value holds on the heap beyond its own size: a string past its small buffer, a
// support's long kind word, a table's slots and whatever its elements hold.
inline std::size_t HeapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}
template <Element T> std::size_t HeapBytes(const T& element) {
    if constexpr (std::same_as<T, Support>)
        return HeapBytes(element.OtherWord);
    else
        return 0;
}
template <Element T> std::size_t HeapBytes(const Table<T>& table) {
    std::size_t bytes = table.slotBytes();
    if constexpr (std::same_as<T, Support>)
        for (const Support& support : table)
            bytes += HeapBytes(support);
    return bytes;
}
inline std::size_t HeapBytes(const View& view) {
    return HeapBytes(view.scaleText());
}
inline std::size_t HeapBytes(const AnalysisSettings& settings) {
    std::size_t bytes = HeapBytes(settings.forceUnit) + HeapBytes(settings.lengthUnit) +
                        settings.otherKeys.capacity() * sizeof(settings.otherKeys.front());
    for (const auto& [key, value] : settings.otherKeys)
        bytes += HeapBytes(key) + HeapBytes(value);
    return bytes;
}
// A solution is shared, but a step may be the last to hold it: it counts for each.
inline std::size_t HeapBytes(const ResultsState& results) {
    const Solution* solution = results.solution.get();
    if (solution == nullptr)
        return 0;
    const SolveResult& result = solution->result;
    return sizeof(Solution) + result.members.slotBytes() + result.supports.slotBytes() +
           result.nodes.slotBytes() + result.nodesThatCanMove.capacity() * sizeof(int) +
           result.loadFaults.capacity() * sizeof(LoadFault) +
           result.jointMessages.capacity() * sizeof(JointMessage) + HeapBytes(solution->report);
}

// Each edit is kept as the other side of an exchange: an element put into or taken out of its
// table, an element or a whole table replaced, the view, the settings, the path, the results.
// Applying the edits backward swaps back what the model held before the step; applying them forward
// again swaps it out again. So a step keeps only what it took out of the model (or, undone, what it
// will put back), never a copy of what stays: one edit of the largest model keeps one element.
class Transaction {
public:
    // The model, path and results the edits apply to; they must outlive the transaction.
    Transaction(Model& model, std::string& path, ResultsState& results)
        : model_(&model), path_(&path), results_(&results) {}

    // Each edits the model at once and keeps how. Add returns false, changing and keeping
    // nothing, when the table is full (see Truss::Add).
    template <Element T> [[nodiscard]] bool Add(T element);
    template <Element T> void Remove(int number);
    template <Element T> void Replace(int number, T element);
    template <Element T> void ReplaceTable(Table<T> table);
    void ReplaceTruss(Truss truss);
    void ReplaceView(View view);
    void ReplaceSettings(AnalysisSettings settings);
    void ReplacePath(std::string path);
    void ReplaceResults(ResultsState results);

    // Takes the edits back, the last first, and does them again in their order. Each applies
    // to the model as the other left it.
    void Undo();
    void Redo();

    // The later transaction's edits, on the same model, follow this one's: one step for both.
    void Append(Transaction&& later);

    // What the transaction keeps, in bytes: its edits and whatever they hold on the heap, at
    // the larger of the two sides an exchange can hold.
    std::size_t bytes() const;

private:
    // An element put in, taken out or swapped, element holding the side the model does not;
    // or a whole table swapped, number naming it among the log's tables.
    template <Element T> struct Edit {
        enum class Kind : std::uint8_t { Added, Removed, Replaced, TableReplaced };
        Kind kind;
        int number;
        T element;
    };
    template <Element T> struct Log {
        std::vector<Edit<T>> edits;
        std::vector<Table<T>> tables;
    };

    template <Element T> Log<T>& LogOf() { return std::get<Log<T>>(logs_); }
    template <Element T> const Log<T>& LogOf() const { return std::get<Log<T>>(logs_); }
    template <Element T> void Apply(Edit<T>& edit, bool forward);

    Model* model_;
    std::string* path_;
    ResultsState* results_;
    // Edits of different tables, of the view, of the settings, of the path and of the results never
    // depend on one another, so each keeps its own order.
    std::tuple<Log<Member>, Log<Node>, Log<Force>, Log<Support>> logs_;
    std::vector<View> views_;
    std::vector<AnalysisSettings> settings_;
    std::vector<std::string> paths_;
    std::vector<ResultsState> resultsStates_;
    std::size_t heldBytes_ = 0;
};

template <Element T> bool Transaction::Add(T element) {
    std::size_t held = HeapBytes(element);
    Truss& truss = model_->truss;
    if (!truss.Add(std::move(element)))
        return false;
    // The model holds the element; an undo moves it here.
    LogOf<T>().edits.push_back({Edit<T>::Kind::Added, truss.table<T>().count(), T()});
    heldBytes_ += held;
    return true;
}

template <Element T> void Transaction::Remove(int number) {
    T taken = model_->truss.Take<T>(number);
    heldBytes_ += HeapBytes(taken);
    LogOf<T>().edits.push_back({Edit<T>::Kind::Removed, number, std::move(taken)});
}

template <Element T> void Transaction::Replace(int number, T element) {
    Truss& truss = model_->truss;
    heldBytes_ += std::max(HeapBytes(element), HeapBytes(truss.table<T>()[number]));
    truss.Exchange(number, element);
    LogOf<T>().edits.push_back({Edit<T>::Kind::Replaced, number, std::move(element)});
}

template <Element T> void Transaction::ReplaceTable(Table<T> table) {
    Truss& truss = model_->truss;
    heldBytes_ += std::max(HeapBytes(table), HeapBytes(truss.table<T>()));
    truss.ExchangeTable(table);
    Log<T>& log = LogOf<T>();
    log.edits.push_back({Edit<T>::Kind::TableReplaced, static_cast<int>(log.tables.size()), T()});
    log.tables.push_back(std::move(table));
}

template <Element T> void Transaction::Apply(Edit<T>& edit, bool forward) {
    Truss& truss = model_->truss;
    using Kind = typename Edit<T>::Kind;
    switch (edit.kind) {
    case Kind::Added:
    case Kind::Removed:
        // Forward an addition puts the element in, and a removal takes it out; backward the
        // other way round.
        if (forward == (edit.kind == Kind::Added))
            truss.Insert(edit.number, std::exchange(edit.element, T()));
        else
            edit.element = truss.Take<T>(edit.number);
        return;
    case Kind::Replaced:
        truss.Exchange(edit.number, edit.element);
        return;
    case Kind::TableReplaced:
        truss.ExchangeTable(LogOf<T>().tables[static_cast<std::size_t>(edit.number)]);
        return;
    }
}

} // namespace quervale
