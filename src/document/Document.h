// The document: the one model the program edits, its file, and the door every change goes
// through.
#pragma once

#include "document/Change.h"
#include "model/Model.h"
#include "model/Result.h"
#include "solver/SolveResult.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quervale {

// Every operation that changes something tells each listener once, after the change, in the
// order they were added. Whatever shows the model (the canvas, the lists, the fields of the
// settings window) listens instead of being told by the command that made the change.
class Document {
public:
    using Listener = std::function<void(const Change&)>;

    explicit Document(std::string path = {});

    const Model& model() const { return model_; }
    const Truss& truss() const { return model_.truss; }
    const View& view() const { return model_.view; }
    const std::string& path() const { return path_; }
    // Whether the model changed since it was last saved or loaded.
    bool modified() const { return modified_; }

    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Each append returns false, changing nothing and telling no one, when the model is full.
    [[nodiscard]] bool AddNode(const Node& node);
    [[nodiscard]] bool AddMember(const Member& member);
    [[nodiscard]] bool AddForce(const Force& force);
    [[nodiscard]] bool AddSupport(const Support& support);

    // i runs from 1 to the count. Nothing else goes with the element: members at a removed
    // node stay where they are.
    void RemoveNode(int i);
    void RemoveMember(int i);
    void RemoveForce(int i);
    void RemoveSupport(int i);

    // Empties the truss; the view and the path stay.
    void Clear();
    // Takes the place of the model with one read from a file. The path stays; a scale text
    // that gives no usable scale keeps the scale in force.
    void Replace(Model loaded);

    void SetOrigin(double x, double y);
    // Returns whether the text gave a usable scale; the text is kept either way.
    bool SetScaleText(std::string_view text);
    void SetPath(std::string path);
    void ApplySolveResult(const SolveResult& result);

    // Writes the model to its file; on success nothing is unsaved. The error says why not.
    Status Save();
    // Reads the model from its file and takes it; a file that cannot be read changes nothing.
    Status Load();

private:
    void Changed(ChangeKind kind, int number = 0, bool modifies = true);

    Model model_;
    std::string path_;
    bool modified_ = false;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

} // namespace quervale
