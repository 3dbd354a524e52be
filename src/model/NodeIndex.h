// The nodes of a model looked up by exact point, for work that asks about every element at once.
#pragma once

#include "model/Member.h"
#include "model/Model.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace quervale {

// A snapshot of the node table: the answers equal Model::FindNode and Model::MemberName for
// the model as it was when the index was built, in constant time instead of a scan.
class NodeIndex {
public:
    explicit NodeIndex(const Model& model);

    // Ascending numbers of the nodes at exactly this point; empty when there are none.
    const std::vector<std::int16_t>& NodesAt(const Node& point) const;
    std::int16_t FindNode(const Node& point) const;
    std::string MemberName(const Member& m) const;

    // A key that is equal exactly when SameNode is true (so -0.0 and 0.0 meet).
    struct PointKey {
        double x;
        double y;
        bool operator==(const PointKey& other) const { return x == other.x && y == other.y; }
    };
    struct PointHash {
        std::size_t operator()(const PointKey& key) const;
    };
    static PointKey KeyOf(const Node& point) { return {point.X + 0.0, point.Y + 0.0}; }

private:
    std::unordered_map<PointKey, std::vector<std::int16_t>, PointHash> nodesAt_;
};

} // namespace quervale
