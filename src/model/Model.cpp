// The element tables and their counts, the shared queries, and the scale derived from its text.
#include "model/Model.h"

#include "model/NumberText.h"

#include <cassert>
#include <limits>
#include <optional>

namespace quervale {

namespace {

// Slot 0 of every table is a placeholder, so the count is size() - 1. An element is refused once
// the table already holds kMaxCount, and a refused element leaves the table as it was.
template <class T> bool Append(std::vector<T>& table, const T& element) {
    if (table.size() - 1 >= static_cast<std::size_t>(kMaxCount))
        return false;
    table.push_back(element);
    return true;
}

// Erasing shifts every later element down one place, so each of them loses one from its number.
// Slot 0 is never removed.
template <class T> void Remove(std::vector<T>& table, int i) {
    assert(i >= 1 && static_cast<std::size_t>(i) < table.size());
    table.erase(table.begin() + i);
}

// The rounded scale a text gives, when the text gives one that a scale can hold: from 1 to
// the largest 32-bit integer.
std::optional<std::int32_t> UsableScaleOf(std::string_view text) {
    std::optional<double> number = ReadNumber(text);
    if (!number)
        return std::nullopt;
    // A scale is rounded half to even before the range check. For example, "2.5" gives 2, and
    // "0.5" gives 0, which is refused.
    double scale = RoundHalfEven(*number);
    if (scale < 1 || scale > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(scale);
}

} // namespace

// Each table starts with one default element at index 0, so element numbers are indices from 1.
Model::Model() : nodes_(1), members_(1), forces_(1), supports_(1) {}

Member& Model::member(int i) {
    assert(i >= 1);
    // at() throws for a number past the end; the assert only catches 0 and below in debug builds.
    return members_.at(static_cast<std::size_t>(i));
}

Support& Model::support(int i) {
    assert(i >= 1);
    return supports_.at(static_cast<std::size_t>(i));
}

bool Model::AddNode(const Node& node) {
    return Append(nodes_, node);
}
bool Model::AddMember(const Member& member) {
    return Append(members_, member);
}
bool Model::AddForce(const Force& force) {
    return Append(forces_, force);
}

bool Model::AddSupport(const Support& support) {
    // The label total is checked before Append and stored only after it succeeds, so a refused
    // support leaves the count unchanged.
    int labels = reactionLabelCount_ + ReactionLabelsOf(support);
    if (labels > kMaxCount || !Append(supports_, support))
        return false;
    reactionLabelCount_ = static_cast<std::int16_t>(labels);
    return true;
}

void Model::RemoveNode(int i) {
    Remove(nodes_, i);
}
void Model::RemoveMember(int i) {
    Remove(members_, i);
}
void Model::RemoveForce(int i) {
    Remove(forces_, i);
}

void Model::RemoveSupport(int i) {
    // The labels are read before Remove, because afterwards support(i) is another support or out
    // of range.
    int labels = ReactionLabelsOf(support(i));
    Remove(supports_, i);
    reactionLabelCount_ = static_cast<std::int16_t>(reactionLabelCount_ - labels);
}

void Model::ResetModel() {
    nodes_.resize(1);
    members_.resize(1);
    forces_.resize(1);
    supports_.resize(1);
    reactionLabelCount_ = 0;
}

std::int16_t Model::FindNode(double x, double y) const {
    // This returns the first node in table order at exactly this point, or 0 for none.
    for (std::size_t i = 1; i < nodes_.size(); ++i)
        if (nodes_[i].X == x && nodes_[i].Y == y)
            return static_cast<std::int16_t>(i);
    return 0;
}

std::string Model::MemberName(const Member& m) const {
    std::string name;
    // Numbers come out in ascending order, with every node at either end and a node at both ends
    // written twice. For example, ends at nodes 12 and 3 give "312".
    for (std::size_t i = 1; i < nodes_.size(); ++i) {
        if (SameNode(nodes_[i], m.End1))
            name += std::to_string(i);
        if (SameNode(nodes_[i], m.End2))
            name += std::to_string(i);
    }
    return name;
}

void Model::SetOrigin(double x, double y) {
    originX_ = x;
    originY_ = y;
}

bool Model::SetScaleText(std::string_view text) {
    // The text is kept even when refused; scale_ then stays as it was.
    scaleText_ = std::string(text);
    return DeriveScale();
}

bool Model::DeriveScale() {
    std::optional<std::int32_t> derived = UsableScaleOf(scaleText_);
    scaleAccepted_ = derived.has_value();
    if (scaleAccepted_)
        scale_ = *derived;
    return scaleAccepted_;
}

void Model::TakeLoaded(Model&& loaded) {
    // The path and scale are saved before the move assignment overwrites them. The loaded model
    // keeps this model's path, and this model's scale when its own text is refused.
    std::string path = std::move(saveFilePath_);
    std::int32_t scale = scale_;
    *this = std::move(loaded);
    saveFilePath_ = std::move(path);
    if (!scaleAccepted_)
        scale_ = scale;
}

} // namespace quervale
