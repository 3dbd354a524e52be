// The truss held in memory: four element tables, the origin, the scale and the settings texts.
#pragma once

#include "model/Force.h"
#include "model/Member.h"
#include "model/Node.h"
#include "model/Support.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quervale {

inline constexpr int kMaxCount = 32767;
inline constexpr const char* kModelFullMessage =
    "The model is full: a table holds at most 32767 elements.";

// Every table holds an all-zero element 0 that is never written, followed by the elements
// 1 ... count in the order they were added. Counts are derived from the tables, so the two
// can never fall out of step; appends that would pass kMaxCount are refused.
class Model {
public:
    Model();

    std::int16_t nodeCount() const { return CountOf(nodes_); }
    std::int16_t memberCount() const { return CountOf(members_); }
    std::int16_t forceCount() const { return CountOf(forces_); }
    std::int16_t supportCount() const { return CountOf(supports_); }
    std::int16_t reactionLabelCount() const { return reactionLabelCount_; }

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Member>& members() const { return members_; }
    const std::vector<Force>& forces() const { return forces_; }
    const std::vector<Support>& supports() const { return supports_; }

    const Node& node(int i) const { return nodes_.at(static_cast<std::size_t>(i)); }
    const Member& member(int i) const { return members_.at(static_cast<std::size_t>(i)); }
    const Force& force(int i) const { return forces_.at(static_cast<std::size_t>(i)); }
    const Support& support(int i) const { return supports_.at(static_cast<std::size_t>(i)); }

    // Results of a solve are written in place; element 0 is never handed out.
    Member& member(int i);
    Support& support(int i);

    // Each append returns false, changing nothing, when the table (or, for a support, the
    // reaction labels) would pass kMaxCount.
    [[nodiscard]] bool AddNode(const Node& node);
    [[nodiscard]] bool AddMember(const Member& member);
    [[nodiscard]] bool AddForce(const Force& force);
    [[nodiscard]] bool AddSupport(const Support& support);

    // Removal closes the gap and keeps the order of the rest; i runs from 1 to the count.
    void RemoveNode(int i);
    void RemoveMember(int i);
    void RemoveForce(int i);
    void RemoveSupport(int i);

    // Empties the four tables; origin, scale and the settings texts stay.
    void ResetModel();

    // The first node at exactly (x, y), 0 when there is none; element 0 is never a match.
    std::int16_t FindNode(double x, double y) const;

    // The numbers of the nodes at the member's ends, in ascending node order, one number
    // for each end a node matches, without separator ("12", "212", "44", or "").
    std::string MemberName(const Member& m) const;

    double originX() const { return originX_; }
    double originY() const { return originY_; }
    void SetOrigin(double x, double y);

    std::int32_t scale() const { return scale_; }
    const std::string& scaleText() const { return scaleText_; }
    // Sets the scale text and derives the scale from it. A text that gives no usable scale
    // (below 1 or beyond the 32-bit range) is kept as text but leaves the scale as it was;
    // the result and scaleAccepted() tell the caller.
    bool SetScaleText(std::string_view text);
    bool scaleAccepted() const { return scaleAccepted_; }
    // Derives the scale from the current text again, by the same rule.
    bool DeriveScale();

    const std::string& saveFilePath() const { return saveFilePath_; }
    void SetSaveFilePath(std::string path) { saveFilePath_ = std::move(path); }

    // Takes over a model read from a file: tables, origin and scale text. The save-file path
    // stays this model's, and a scale text that gives no usable scale keeps the current scale.
    void TakeLoaded(Model&& loaded);

private:
    template <class T> static std::int16_t CountOf(const std::vector<T>& table) {
        return static_cast<std::int16_t>(table.size() - 1);
    }

    std::vector<Node> nodes_;
    std::vector<Member> members_;
    std::vector<Force> forces_;
    std::vector<Support> supports_;
    std::int16_t reactionLabelCount_ = 0;

    double originX_ = 0;
    double originY_ = 0;
    std::int32_t scale_ = 1000;
    std::string scaleText_ = "1000";
    bool scaleAccepted_ = true;
    std::string saveFilePath_;
};

} // namespace quervale
