// SPDX-License-Identifier: GPL-3.0-or-later
// The document: the one model the program edits, its file, its history, and the door every
// change goes through.
#pragma once

#include "document/Change.h"
#include "document/History.h"
#include "document/ResultsState.h"
#include "model/Model.h"
#include "model/Result.h"
#include "solver/SolveResult.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quervale {

// Every operation that changes something tells each listener once, after the change, in the
// order they were added. Whatever shows the model (the canvas, the lists, the fields of the
// settings window) listens instead of being told by the command that made the change.
// Every change of the model is a step of the history that Undo takes back and Redo does
// again; the path and the view's zoom are not.
class Document {
public:
    using Listener = std::function<void(const Change&)>;

    explicit Document(std::string path = {});
    // The history's steps hold on to this document's model and path.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Model& model() const { return model_; }
    const Truss& truss() const { return model_.truss; }
    const View& view() const { return model_.view; }
    const std::string& path() const { return path_; }
    // Whether the model differs from the one last saved or loaded.
    bool modified() const { return !history_.AtSaved(); }
    const History& history() const { return history_; }
    // What the last solve found, even when the truss has changed since (null before any solve,
    // and after Clear, Load, Open and New). Undo and redo bring back the results of the state
    // they reach.
    const SolveResult* results() const {
        return results_.solution ? &results_.solution->result : nullptr;
    }
    // Whether results() holds for the model as it stands: no change of the truss since the
    // solve, or an undo back to the state it was found for.
    bool resultsCurrent() const { return results_.solution && results_.current; }
    // The results with their report, shared; null when there are none.
    const std::shared_ptr<const Solution>& solution() const { return results_.solution; }

    // Listeners hear each change in the order they were added.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Appends an element of any kind. Returns false, changing nothing and telling no one, when
    // the model is full.
    template <Element T> [[nodiscard]] bool Add(const T& element);

    // i runs from 1 to the count. Nothing else goes with the element: members at a removed
    // node stay where they are.
    template <Element T> void Remove(int i);
    // The same, for a kind known only when the program runs.
    void Remove(ElementKind kind, int i);

    // What went with a removed node.
    struct NodeRemoval {
        int members = 0;
        int forces = 0;
        int supports = 0;
    };
    // Removes the node and, as the same step, the members with an end at its point and the
    // forces and supports there; when another node stands at that point they stay, at it.
    NodeRemoval RemoveNodeAndWhatIsAtIt(int i);

    // Moves the node, and every member end, force and support at its point, to the new point.
    void MoveNode(int i, const Point& to);

    // Empties the truss; the view and the path stay.
    void Clear();
    // Takes the place of the model with one read from its file (Load). The path stays; a scale
    // text that gives no usable scale keeps the scale in force.
    void Replace(Model loaded);
    // The same for a model read from another file, which becomes the document's path (Open).
    void Open(Model loaded, std::string path);

    // The model the history begins with, belonging to the file at path (empty for an untitled
    // one): a file opened at start, or New. Nothing before it can be undone, and nothing of it
    // is unsaved.
    void Begin(Model model, std::string path);

    // A member's own EA, a finite value above 0, or 0 for the model's default EA. One step, and
    // results found before it no longer hold.
    void SetMemberEa(int i, double ea);
    // The default EA and the units, for each their own step; results found before no longer
    // hold, since a report names the units and a solve uses the default EA. Keys kept from the
    // file stay. Unit names must pass UnitTextRefusal and the EA IsUsableEa.
    void SetDefaultEa(double ea);
    void SetForceUnit(std::string unit);
    void SetLengthUnit(std::string unit);

    void SetOrigin(double x, double y);
    // Returns whether the text gave a usable scale; the text is kept either way. Scale texts
    // typed one after another are one step.
    bool SetScaleText(std::string_view text);
    // Zoom and pan: the origin and the scale at once, the scale text following. Not a step of
    // the history: it changes how the model is seen, not the model.
    void SetView(double originX, double originY, std::int32_t scale);
    // Asks whoever draws the model to draw it again at the view as it stands.
    void ShowView();
    void SetPath(std::string path);
    // Takes the results of a solve of the truss as it stands and writes them into it. A step
    // only when it changes the truss's values: results that are current already change
    // nothing, and results that write what the truss holds (as it was saved solved, say) go
    // with the step that made the truss, so that Undo takes them back with it and the model
    // stays as unsaved as it was.
    void ApplySolveResult(const SolveResult& result);

    void Undo();
    void Redo();

    // Writes the model to its file; on success nothing is unsaved. The error says why not.
    Status Save();
    // Reads the model from its file and takes it; a file that cannot be read changes nothing.
    Status Load();

private:
    // A step's edits, made on the model as they are recorded.
    Transaction Edits() { return Transaction(model_, path_, results_); }
    // Records the step done, then tells the listeners.
    void Commit(std::string caption, Transaction edits, Change change, int mergeKey = 0);
    void Changed(const Change& change);
    // The model with a scale the drawing can use: a scale text that gives none keeps the one in
    // force.
    Model WithUsableScale(Model loaded) const;
    void ReplaceSettings(std::string caption, AnalysisSettings settings);
    // The model and path a Load or an Open leave, as one step.
    void TakeModel(Model loaded, std::optional<std::string> path, std::string caption);

    Model model_;
    std::string path_;
    History history_;
    ResultsState results_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

} // namespace quervale
