// SPDX-License-Identifier: GPL-3.0-or-later
// The document's operations, each a step of the history followed by one notice to the
// listeners.
#include "document/Document.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "model/NumberText.h"
#include "results/ReportText.h"
#include "solver/Solve.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace quervale {

namespace {

constexpr int kScaleTextMerge = 1;

// How a step's caption names an element: by its kind, and a support by the kind of support
// it is; one of a kind only an edited file can give is just a support.
template <Element T> std::string NameOf(const T& element) {
    if constexpr (std::same_as<T, Support>) {
        if (element.Kind != SupportKind::Other)
            return std::string(KindWord(element));
    }
    return std::string(KindName(KindOf<T>()));
}

template <Element T> std::string Caption(std::string verb, const T& element, int number) {
    return verb + " " + NameOf(element) + " " + GeneralNumberText(number);
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Whether a member end, a force or a support stands at the point, and the same moved to
// another point.
bool IsAt(const Member& m, const Point& at) {
    return SamePoint(m.End1, at) || SamePoint(m.End2, at);
}
template <class T> bool IsAt(const T& element, const Point& at) {
    return SamePoint(element.point(), at);
}
// Whether a solve wrote nothing new: the values it writes are those the table holds.
bool SameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
bool SameValues(const Table<Member>& a, const Table<Member>& b) {
    return std::ranges::equal(
        a, b, [](const Member& x, const Member& y) { return SameValue(x.Thrust, y.Thrust); });
}
bool SameValues(const Table<Support>& a, const Table<Support>& b) {
    return std::ranges::equal(a, b, [](const Support& x, const Support& y) {
        return SameValue(x.H, y.H) && SameValue(x.V, y.V) && x.Solved == y.Solved;
    });
}

void MoveFrom(Member& m, const Point& from, const Point& to) {
    if (SamePoint(m.End1, from))
        m.End1 = to;
    if (SamePoint(m.End2, from))
        m.End2 = to;
}
template <class T> void MoveFrom(T& element, const Point&, const Point& to) {
    element.X = to.X;
    element.Y = to.Y;
}

} // namespace

Document::Document(std::string path) : path_(std::move(path)) {}

int Document::AddListener(Listener listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Document::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Document::Changed(const Change& change) {
    // A listener may add or remove listeners; those present when the change happened hear it.
    std::vector<std::pair<int, Listener>> listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(change);
}

void Document::Commit(std::string caption, Transaction edits, Change change, int mergeKey) {
    // The results no longer hold, until an undo brings back the truss they were found for.
    if (ChangesTruss(change) && results_.current)
        edits.ReplaceResults({results_.solution, false});
    history_.Record({std::move(caption), std::move(edits), mergeKey});
    Changed(change);
}

template <Element T> bool Document::Add(const T& element) {
    Transaction edits = Edits();
    if (!edits.Add(element))
        return false;
    int n = truss().table<T>().count();
    Commit(Caption("Add", element, n), std::move(edits),
           {SubjectOf(KindOf<T>()), Action::Added, n});
    return true;
}

template <Element T> void Document::Remove(int i) {
    std::string caption = Caption("Remove", truss().table<T>()[i], i);
    Transaction edits = Edits();
    edits.Remove<T>(i);
    Commit(std::move(caption), std::move(edits), {SubjectOf(KindOf<T>()), Action::Removed, i});
}

void Document::Remove(ElementKind kind, int i) {
    VisitKind(kind, [&]<Element T>(std::type_identity<T>) { Remove<T>(i); });
}

// Both are used by kind and by type.
template bool Document::Add(const Member&);
template bool Document::Add(const Node&);
template bool Document::Add(const Force&);
template bool Document::Add(const Support&);
template void Document::Remove<Member>(int);
template void Document::Remove<Node>(int);
template void Document::Remove<Force>(int);
template void Document::Remove<Support>(int);

Document::NodeRemoval Document::RemoveNodeAndWhatIsAtIt(int i) {
    Point at = truss().node(i).point();
    const Table<Node>& nodes = truss().nodes();
    bool held = false;
    for (int k = 1; k <= nodes.count(); ++k)
        held |= k != i && SamePoint(nodes[k].point(), at);
    Transaction edits = Edits();
    // From the last down, so that the numbers still to be removed stay as they were.
    auto removeAt = [&]<Element T>(std::type_identity<T>) {
        int removed = 0;
        const Table<T>& table = truss().table<T>();
        for (int k = table.count(); k >= 1; --k) {
            if (IsAt(table[k], at)) {
                edits.Remove<T>(k);
                ++removed;
            }
        }
        return removed;
    };
    NodeRemoval removal;
    if (!held) {
        removal.members = removeAt(std::type_identity<Member>());
        removal.forces = removeAt(std::type_identity<Force>());
        removal.supports = removeAt(std::type_identity<Support>());
    }
    edits.Remove<Node>(i);
    Commit("Remove node " + GeneralNumberText(i), std::move(edits),
           {Subject::Node, Action::Removed, i});
    return removal;
}

void Document::MoveNode(int i, const Point& to) {
    Point from = truss().node(i).point();
    Transaction edits = Edits();
    edits.Replace<Node>(i, {to.X, to.Y});
    // What stood at the node's point, and nothing else: not the other nodes there.
    auto moveAll = [&]<Element T>(std::type_identity<T>) {
        const Table<T>& table = truss().table<T>();
        for (int k = 1; k <= table.count(); ++k) {
            if (!IsAt(table[k], from))
                continue;
            T moved = table[k];
            MoveFrom(moved, from, to);
            edits.Replace(k, std::move(moved));
        }
    };
    moveAll(std::type_identity<Member>());
    moveAll(std::type_identity<Force>());
    moveAll(std::type_identity<Support>());
    Commit("Move node " + GeneralNumberText(i), std::move(edits),
           {Subject::Node, Action::Moved, i});
}

void Document::Clear() {
    Transaction edits = Edits();
    edits.ReplaceTruss(Truss());
    // Results of nothing would only mislead.
    if (results_.solution)
        edits.ReplaceResults({});
    Commit("Clear", std::move(edits), {Subject::Truss, Action::Removed});
}

Model Document::WithUsableScale(Model loaded) const {
    if (!loaded.view.scaleAccepted()) {
        // The text is kept as the file has it, but the drawing needs a scale it can use.
        View view = model_.view;
        view.SetOrigin(loaded.view.originX(), loaded.view.originY());
        (void)view.SetScaleText(loaded.view.scaleText());
        loaded.view = std::move(view);
    }
    return loaded;
}

void Document::Begin(Model model, std::string path) {
    model_ = WithUsableScale(std::move(model));
    path_ = std::move(path);
    results_ = {};
    history_.Forget();
    Changed({Subject::Model, Action::Replaced});
}

void Document::TakeModel(Model loaded, std::optional<std::string> path, std::string caption) {
    loaded = WithUsableScale(std::move(loaded));
    Transaction edits = Edits();
    edits.ReplaceTruss(std::move(loaded.truss));
    edits.ReplaceView(std::move(loaded.view));
    if (path)
        edits.ReplacePath(std::move(*path));
    if (results_.solution)
        edits.ReplaceResults({});
    history_.Record({std::move(caption), std::move(edits)});
    history_.MarkSaved();
    Changed({Subject::Model, Action::Replaced});
}

void Document::Replace(Model loaded) {
    TakeModel(std::move(loaded), std::nullopt, "Load " + FileName(path_));
}

void Document::Open(Model loaded, std::string path) {
    std::string caption = "Open " + FileName(path);
    TakeModel(std::move(loaded), std::move(path), std::move(caption));
}

void Document::SetOrigin(double x, double y) {
    View view = model_.view;
    view.SetOrigin(x, y);
    Transaction edits = Edits();
    edits.ReplaceView(std::move(view));
    Commit("Set origin", std::move(edits), {Subject::Origin, Action::Moved});
}

bool Document::SetScaleText(std::string_view text) {
    View view = model_.view;
    bool accepted = view.SetScaleText(text);
    Transaction edits = Edits();
    edits.ReplaceView(std::move(view));
    Commit("Change scale", std::move(edits), {Subject::Scale, Action::Replaced}, kScaleTextMerge);
    return accepted;
}

void Document::SetView(double originX, double originY, std::int32_t scale) {
    model_.view.SetPlace(originX, originY, scale);
    Changed({Subject::View, Action::Moved});
}

void Document::ShowView() {
    Changed({Subject::View, Action::Moved});
}

void Document::SetPath(std::string path) {
    path_ = std::move(path);
    Changed({Subject::Path, Action::Replaced});
}

void Document::ApplySolveResult(const SolveResult& result) {
    // The same truss solves to the same results.
    if (results_.current)
        return;
    // The solve writes only members and supports: those two tables are the step's.
    Truss solved = truss();
    quervale::ApplySolveResult(result, solved);
    auto solution =
        std::make_shared<const Solution>(Solution{result, ReportText(result, truss()), solved});
    bool same = SameValues(solved.members(), truss().members()) &&
                SameValues(solved.supports(), truss().supports());
    Transaction edits = Edits();
    if (same) {
        edits.ReplaceResults({std::move(solution), true});
        if (history_.canUndo())
            history_.AmendLast(std::move(edits));
    } else {
        auto replace = [&]<Element T>(std::type_identity<T>) {
            Table<T> table;
            solved.ExchangeTable(table);
            edits.ReplaceTable(std::move(table));
        };
        replace(std::type_identity<Member>());
        replace(std::type_identity<Support>());
        edits.ReplaceResults({std::move(solution), true});
        history_.Record({"Solve", std::move(edits)});
    }
    Changed({Subject::Results, Action::Replaced});
}

void Document::Undo() {
    if (history_.Undo())
        Changed({Subject::Model, Action::Restored});
}

void Document::Redo() {
    if (history_.Redo())
        Changed({Subject::Model, Action::Restored});
}

Status Document::Save() {
    Status saved = WriteSaveFile(model_, path_);
    if (saved) {
        history_.MarkSaved();
        Changed({Subject::File, Action::Saved});
    }
    return saved;
}

Status Document::Load() {
    Result<Model> read = ReadSaveFile(path_);
    if (!read)
        return Error{read.error()};
    Replace(std::move(read.value()));
    return Done{};
}

} // namespace quervale
