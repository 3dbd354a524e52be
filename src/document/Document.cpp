// The document's operations, each followed by one notice to the listeners.
#include "document/Document.h"

#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "solver/Solve.h"

#include <algorithm>

namespace quervale {

Document::Document(std::string path) : path_(std::move(path)) {}

int Document::AddListener(Listener listener) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Document::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Document::Changed(ChangeKind kind, int number, bool modifies) {
    if (modifies)
        modified_ = true;
    Change change{kind, number};
    // A listener may add or remove listeners; those present when the change happened hear it.
    std::vector<std::pair<int, Listener>> listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(change);
}

bool Document::AddNode(const Node& node) {
    if (!model_.truss.AddNode(node))
        return false;
    Changed(ChangeKind::NodeAdded, truss().nodeCount());
    return true;
}

bool Document::AddMember(const Member& member) {
    if (!model_.truss.AddMember(member))
        return false;
    Changed(ChangeKind::MemberAdded, truss().memberCount());
    return true;
}

bool Document::AddForce(const Force& force) {
    if (!model_.truss.AddForce(force))
        return false;
    Changed(ChangeKind::ForceAdded, truss().forceCount());
    return true;
}

bool Document::AddSupport(const Support& support) {
    if (!model_.truss.AddSupport(support))
        return false;
    Changed(ChangeKind::SupportAdded, truss().supportCount());
    return true;
}

void Document::RemoveNode(int i) {
    model_.truss.RemoveNode(i);
    Changed(ChangeKind::NodeRemoved, i);
}

void Document::RemoveMember(int i) {
    model_.truss.RemoveMember(i);
    Changed(ChangeKind::MemberRemoved, i);
}

void Document::RemoveForce(int i) {
    model_.truss.RemoveForce(i);
    Changed(ChangeKind::ForceRemoved, i);
}

void Document::RemoveSupport(int i) {
    model_.truss.RemoveSupport(i);
    Changed(ChangeKind::SupportRemoved, i);
}

void Document::Clear() {
    model_.truss.Reset();
    Changed(ChangeKind::Cleared);
}

void Document::Replace(Model loaded) {
    if (!loaded.view.scaleAccepted()) {
        // The text is kept as the file has it, but the drawing needs a scale it can use.
        View view = model_.view;
        view.SetOrigin(loaded.view.originX(), loaded.view.originY());
        (void)view.SetScaleText(loaded.view.scaleText());
        loaded.view = std::move(view);
    }
    model_ = std::move(loaded);
    modified_ = false;
    Changed(ChangeKind::Replaced, 0, false);
}

void Document::SetOrigin(double x, double y) {
    model_.view.SetOrigin(x, y);
    Changed(ChangeKind::OriginMoved);
}

bool Document::SetScaleText(std::string_view text) {
    bool accepted = model_.view.SetScaleText(text);
    Changed(ChangeKind::ScaleTextChanged);
    return accepted;
}

void Document::SetPath(std::string path) {
    path_ = std::move(path);
    Changed(ChangeKind::PathChanged, 0, false);
}

void Document::ApplySolveResult(const SolveResult& result) {
    quervale::ApplySolveResult(result, model_.truss);
    Changed(ChangeKind::Solved);
}

Status Document::Save() {
    Status saved = WriteSaveFile(model_, path_);
    if (saved) {
        modified_ = false;
        Changed(ChangeKind::Saved, 0, false);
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
