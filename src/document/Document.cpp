// SPDX-License-Identifier: GPL-3.0-or-later
// The document's operations, each a step of the history followed by one notice to the
// listeners.
#include "document/Document.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "model/NumberText.h"
#include "solver/Solve.h"

#include <algorithm>
#include <filesystem>

namespace quervale {

namespace {

constexpr int kScaleTextMerge = 1;

std::size_t BytesOf(const Truss& truss) {
    std::size_t bytes = sizeof(Truss);
    bytes += static_cast<std::size_t>(truss.nodeCount()) * sizeof(Node);
    bytes += static_cast<std::size_t>(truss.memberCount()) * sizeof(Member);
    bytes += static_cast<std::size_t>(truss.forceCount()) * sizeof(Force);
    for (const Support& support : truss.supports())
        bytes += sizeof(Support) + support.OtherWord.capacity();
    return bytes;
}

std::size_t BytesOf(const Model& model) {
    return BytesOf(model.truss) + sizeof(View) + model.view.scaleText().capacity();
}

// A support of a kind only an edited file can give is just a support.
std::string SupportWord(const Support& support) {
    return support.Kind == SupportKind::Other ? "support" : std::string(KindWord(support));
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// What a solve writes into a truss, kept to put back.
struct Results {
    Numbered<double> thrust;
    Numbered<Support> supports;
};

Results ResultsOf(const Truss& truss) {
    Results results{Numbered<double>(truss.memberCount()), truss.supports()};
    for (int k = 1; k <= truss.memberCount(); ++k)
        results.thrust[k] = truss.member(k).Thrust;
    return results;
}

void PutBack(const Results& results, Truss& truss) {
    for (int k = 1; k <= truss.memberCount(); ++k)
        truss.member(k).Thrust = results.thrust[k];
    for (int s = 1; s <= truss.supportCount(); ++s) {
        Support& support = truss.support(s);
        support.H = results.supports[s].H;
        support.V = results.supports[s].V;
        support.Solved = results.supports[s].Solved;
    }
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

void Document::Changed(ChangeKind kind, int number) {
    if (ChangesTruss(kind))
        results_.reset();
    Change change{kind, number};
    // A listener may add or remove listeners; those present when the change happened hear it.
    std::vector<std::pair<int, Listener>> listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(change);
}

void Document::Record(std::string caption, std::function<void()> undo, std::function<void()> redo,
                      std::size_t bytes, int mergeKey) {
    history_.Record({std::move(caption), std::move(undo), std::move(redo),
                     bytes + sizeof(History::Step), mergeKey});
}

bool Document::AddNode(const Node& node) {
    if (!model_.truss.AddNode(node))
        return false;
    int n = truss().nodeCount();
    Record(
        "Add node " + GeneralNumberText(n), [this, n] { model_.truss.RemoveNode(n); },
        [this, node] { (void)model_.truss.AddNode(node); }, sizeof(node));
    Changed(ChangeKind::NodeAdded, n);
    return true;
}

bool Document::AddMember(const Member& member) {
    if (!model_.truss.AddMember(member))
        return false;
    int n = truss().memberCount();
    Record(
        "Add member " + GeneralNumberText(n), [this, n] { model_.truss.RemoveMember(n); },
        [this, member] { (void)model_.truss.AddMember(member); }, sizeof(member));
    Changed(ChangeKind::MemberAdded, n);
    return true;
}

bool Document::AddForce(const Force& force) {
    if (!model_.truss.AddForce(force))
        return false;
    int n = truss().forceCount();
    Record(
        "Add force " + GeneralNumberText(n), [this, n] { model_.truss.RemoveForce(n); },
        [this, force] { (void)model_.truss.AddForce(force); }, sizeof(force));
    Changed(ChangeKind::ForceAdded, n);
    return true;
}

bool Document::AddSupport(const Support& support) {
    if (!model_.truss.AddSupport(support))
        return false;
    int n = truss().supportCount();
    Record(
        "Add " + SupportWord(support) + " " + GeneralNumberText(n),
        [this, n] { model_.truss.RemoveSupport(n); },
        [this, support] { (void)model_.truss.AddSupport(support); }, sizeof(support));
    Changed(ChangeKind::SupportAdded, n);
    return true;
}

void Document::RemoveNode(int i) {
    Node node = truss().node(i);
    model_.truss.RemoveNode(i);
    Record(
        "Remove node " + GeneralNumberText(i),
        [this, i, node] { model_.truss.InsertNode(i, node); },
        [this, i] { model_.truss.RemoveNode(i); }, sizeof(node));
    Changed(ChangeKind::NodeRemoved, i);
}

void Document::RemoveMember(int i) {
    Member member = truss().member(i);
    model_.truss.RemoveMember(i);
    Record(
        "Remove member " + GeneralNumberText(i),
        [this, i, member] { model_.truss.InsertMember(i, member); },
        [this, i] { model_.truss.RemoveMember(i); }, sizeof(member));
    Changed(ChangeKind::MemberRemoved, i);
}

void Document::RemoveForce(int i) {
    Force force = truss().force(i);
    model_.truss.RemoveForce(i);
    Record(
        "Remove force " + GeneralNumberText(i),
        [this, i, force] { model_.truss.InsertForce(i, force); },
        [this, i] { model_.truss.RemoveForce(i); }, sizeof(force));
    Changed(ChangeKind::ForceRemoved, i);
}

void Document::RemoveSupport(int i) {
    Support support = truss().support(i);
    model_.truss.RemoveSupport(i);
    Record(
        "Remove " + SupportWord(support) + " " + GeneralNumberText(i),
        [this, i, support] { model_.truss.InsertSupport(i, support); },
        [this, i] { model_.truss.RemoveSupport(i); }, sizeof(support));
    Changed(ChangeKind::SupportRemoved, i);
}

void Document::Remove(ElementKind kind, int i) {
    switch (kind) {
    case ElementKind::Member:
        RemoveMember(i);
        return;
    case ElementKind::Node:
        RemoveNode(i);
        return;
    case ElementKind::Force:
        RemoveForce(i);
        return;
    case ElementKind::Support:
        RemoveSupport(i);
        return;
    }
}

void Document::MoveNode(int i, const Point& to) {
    Point from = truss().node(i).point();
    // What stood at the node's point, so that undo moves exactly that back.
    struct Moved {
        std::vector<int> end1;
        std::vector<int> end2;
        std::vector<int> forces;
        std::vector<int> supports;
    };
    auto moved = std::make_shared<Moved>();
    for (int k = 1; k <= truss().memberCount(); ++k) {
        if (SamePoint(truss().member(k).End1, from))
            moved->end1.push_back(k);
        if (SamePoint(truss().member(k).End2, from))
            moved->end2.push_back(k);
    }
    for (int f = 1; f <= truss().forceCount(); ++f)
        if (SamePoint(truss().force(f).point(), from))
            moved->forces.push_back(f);
    for (int s = 1; s <= truss().supportCount(); ++s)
        if (SamePoint(truss().support(s).point(), from))
            moved->supports.push_back(s);
    auto place = [this, i, moved](const Point& at) {
        Truss& truss = model_.truss;
        truss.SetNodePoint(i, at);
        for (int k : moved->end1)
            truss.member(k).End1 = at;
        for (int k : moved->end2)
            truss.member(k).End2 = at;
        for (int f : moved->forces)
            truss.SetForcePoint(f, at);
        for (int s : moved->supports) {
            truss.support(s).X = at.X;
            truss.support(s).Y = at.Y;
        }
    };
    place(to);
    std::size_t bytes =
        sizeof(Moved) + sizeof(int) * (moved->end1.size() + moved->end2.size() +
                                       moved->forces.size() + moved->supports.size());
    Record(
        "Move node " + GeneralNumberText(i), [place, from] { place(from); },
        [place, to] { place(to); }, bytes);
    Changed(ChangeKind::NodeMoved, i);
}

void Document::Clear() {
    auto before = std::make_shared<const Truss>(std::move(model_.truss));
    model_.truss = Truss();
    Record(
        "Clear", [this, before] { model_.truss = *before; }, [this] { model_.truss.Reset(); },
        BytesOf(*before));
    Changed(ChangeKind::Cleared);
}

void Document::TakeModel(Model loaded, std::string path, std::string caption) {
    if (!loaded.view.scaleAccepted()) {
        // The text is kept as the file has it, but the drawing needs a scale it can use.
        View view = model_.view;
        view.SetOrigin(loaded.view.originX(), loaded.view.originY());
        (void)view.SetScaleText(loaded.view.scaleText());
        loaded.view = std::move(view);
    }
    auto before = std::make_shared<const std::pair<Model, std::string>>(std::move(model_), path_);
    auto after = std::make_shared<const std::pair<Model, std::string>>(std::move(loaded), path);
    model_ = after->first;
    path_ = after->second;
    Record(
        std::move(caption),
        [this, before] {
            model_ = before->first;
            path_ = before->second;
        },
        [this, after] {
            model_ = after->first;
            path_ = after->second;
        },
        BytesOf(before->first) + BytesOf(after->first));
    history_.MarkSaved();
    Changed(ChangeKind::Replaced);
}

void Document::Replace(Model loaded) {
    TakeModel(std::move(loaded), path_, "Load " + FileName(path_));
}

void Document::Open(Model loaded, std::string path) {
    std::string caption = "Open " + FileName(path);
    TakeModel(std::move(loaded), std::move(path), std::move(caption));
}

void Document::SetOrigin(double x, double y) {
    double beforeX = view().originX();
    double beforeY = view().originY();
    model_.view.SetOrigin(x, y);
    Record(
        "Set origin", [this, beforeX, beforeY] { model_.view.SetOrigin(beforeX, beforeY); },
        [this, x, y] { model_.view.SetOrigin(x, y); }, 0);
    Changed(ChangeKind::OriginMoved);
}

bool Document::SetScaleText(std::string_view text) {
    View before = view();
    bool accepted = model_.view.SetScaleText(text);
    View after = view();
    Record(
        "Change scale", [this, before] { model_.view = before; },
        [this, after] { model_.view = after; },
        before.scaleText().capacity() + after.scaleText().capacity(), kScaleTextMerge);
    Changed(ChangeKind::ScaleTextChanged);
    return accepted;
}

void Document::SetView(double originX, double originY, std::int32_t scale) {
    model_.view.SetPlace(originX, originY, scale);
    Changed(ChangeKind::ViewChanged);
}

void Document::ShowView() {
    Changed(ChangeKind::ViewChanged);
}

void Document::SetPath(std::string path) {
    path_ = std::move(path);
    Changed(ChangeKind::PathChanged);
}

void Document::ApplySolveResult(const SolveResult& result) {
    auto before = std::make_shared<const Results>(ResultsOf(truss()));
    quervale::ApplySolveResult(result, model_.truss);
    auto after = std::make_shared<const Results>(ResultsOf(truss()));
    std::size_t bytes = 2 * (static_cast<std::size_t>(truss().memberCount()) * sizeof(double) +
                             static_cast<std::size_t>(truss().supportCount()) * sizeof(Support));
    Record(
        "Solve", [this, before] { PutBack(*before, model_.truss); },
        [this, after] { PutBack(*after, model_.truss); }, bytes);
    results_ = result;
    Changed(ChangeKind::Solved);
}

void Document::Undo() {
    if (history_.Undo())
        Changed(ChangeKind::Restored);
}

void Document::Redo() {
    if (history_.Redo())
        Changed(ChangeKind::Restored);
}

Status Document::Save() {
    Status saved = WriteSaveFile(model_, path_);
    if (saved) {
        history_.MarkSaved();
        Changed(ChangeKind::Saved);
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
