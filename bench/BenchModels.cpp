// Bridge-like benchmark models.
#include "BenchModels.h"

#include <cassert>

namespace quervale {

Model BridgeModel(int members, int elements) {
    Model result;
    Truss& model = result.truss;
    // Each panel adds two nodes (bottom and top) and four members (bottom, top, vertical,
    // diagonal); the closing vertical is added at the end.
    int panels = (members - 1) / 4;
    auto add = [](bool ok) {
        assert(ok);
        (void)ok;
    };
    for (int i = 0; i <= panels; ++i) {
        add(model.AddNode({static_cast<double>(i), 0}));
        add(model.AddNode({static_cast<double>(i), 1}));
    }
    auto bottom = [&](int i) { return model.node(2 * i + 1).point(); };
    auto top = [&](int i) { return model.node(2 * i + 2).point(); };
    for (int i = 0; i < panels; ++i) {
        add(model.AddMember({0, bottom(i), bottom(i + 1), 0}));
        add(model.AddMember({0, top(i), top(i + 1), 0}));
        add(model.AddMember({0, bottom(i), top(i), 0}));
        add(model.AddMember({0, top(i), bottom(i + 1), 0}));
    }
    add(model.AddMember({0, bottom(panels), top(panels), 0}));
    for (int i = 1; i < panels; ++i)
        add(model.AddForce({static_cast<double>(i), 0, 10, 270}));
    add(model.AddSupport({SupportKind::Hinge, "", false, 0, 0, 0, 0}));
    add(model.AddSupport({SupportKind::Roller, "", false, 0, 0, static_cast<double>(panels), 0}));

    for (int i = model.nodeCount(); i < elements; ++i)
        add(model.AddNode({static_cast<double>(i), -5}));
    for (int i = model.memberCount(); i < elements; ++i)
        add(model.AddMember({0, {static_cast<double>(i), -5}, {i + 1.0, -5}, 0}));
    for (int i = model.forceCount(); i < elements; ++i)
        add(model.AddForce({static_cast<double>(i), -5, 1.5, 30}));
    for (int i = model.supportCount(); i < elements && model.reactionLabelCount() < kMaxCount; ++i)
        add(model.AddSupport(
            {SupportKind::Roller, "", true, 0, -1.25, static_cast<double>(i), -5}));
    return result;
}

} // namespace quervale
