// Exact-point index of the node table.
#include "model/NodeIndex.h"

#include <bit>
#include <functional>

namespace quervale {

std::size_t NodeIndex::PointHash::operator()(const PointKey& key) const {
    std::uint64_t x = std::bit_cast<std::uint64_t>(key.x);
    std::uint64_t y = std::bit_cast<std::uint64_t>(key.y);
    // KeyOf has already turned -0.0 into 0.0, so keys that compare equal also have equal bits and
    // equal hashes.
    return std::hash<std::uint64_t>()(x * 0x9E3779B97F4A7C15ULL ^ (y + (x << 6) + (x >> 2)));
}

NodeIndex::NodeIndex(const Model& model) {
    const auto& nodes = model.nodes();
    nodesAt_.reserve(nodes.size());
    // Nodes are added in ascending order, so each list is ascending, as NodesAt promises.
    for (std::size_t i = 1; i < nodes.size(); ++i)
        nodesAt_[KeyOf(nodes[i])].push_back(static_cast<std::int16_t>(i));
}

const std::vector<std::int16_t>& NodeIndex::NodesAt(const Node& point) const {
    // A static empty list lets a miss return a reference like a hit.
    static const std::vector<std::int16_t> none;
    auto found = nodesAt_.find(KeyOf(point));
    return found == nodesAt_.end() ? none : found->second;
}

std::int16_t NodeIndex::FindNode(const Node& point) const {
    const auto& at = NodesAt(point);
    // front() is the lowest number at the point, the same node Model::FindNode finds first.
    return at.empty() ? 0 : at.front();
}

std::string NodeIndex::MemberName(const Member& m) const {
    // Merge the two ascending lists; at a node matching both ends the number comes twice.
    const auto& first = NodesAt(m.End1);
    const auto& second = NodesAt(m.End2);
    std::string name;
    std::size_t a = 0;
    std::size_t b = 0;
    while (a < first.size() || b < second.size()) {
        // On a tie, first is taken before second, which gives a node at both ends twice. For
        // example, {3} and {1,5} give "135".
        if (b == second.size() || (a < first.size() && first[a] <= second[b]))
            name += std::to_string(first[a++]);
        else
            name += std::to_string(second[b++]);
    }
    return name;
}

} // namespace quervale
