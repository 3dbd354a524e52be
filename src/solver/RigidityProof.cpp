// SPDX-License-Identifier: GPL-3.0-or-later
// A rigid body grown joint by joint from the first bar, held by its supports, then every joint
// held in two independent directions: an exact proof that the truss cannot move.
#include "solver/RigidityProof.h"

#include "solver/MersenneField.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quervale {

namespace {

constexpr int kPrime = 61;

// The bit of a supported direction.
constexpr unsigned kHeldX = 1;
constexpr unsigned kHeldY = 2;
constexpr unsigned kHeldBoth = kHeldX | kHeldY;

// What first held a joint in one direction: a bar to a joint, or its own support.
enum class Hold { None, Bar, SupportX, SupportY };

struct FirstHold {
    Hold kind = Hold::None;
    int joint = -1; // the joint at the bar's other end
};

class Proof {
public:
    explicit Proof(const EquilibriumSystem& system)
        : system_(system), field_(kPrime), joints_(system.joints.size()), held_(joints_, 0) {
        for (const ReactionComponent& reaction : system.reactions)
            held_[static_cast<std::size_t>(reaction.joint)] |=
                reaction.axis == ReactionAxis::Horizontal ? kHeldX : kHeldY;
        x_.resize(joints_);
        y_.resize(joints_);
        for (std::size_t j = 0; j < joints_; ++j) {
            x_[j] = field_.FromDouble(system.joints[j].x);
            y_[j] = field_.FromDouble(system.joints[j].y);
        }
        // The joints at the other ends of each joint's bars.
        start_.assign(joints_ + 1, 0);
        for (const Bar& bar : system.bars) {
            ++start_[static_cast<std::size_t>(bar.joint1) + 1];
            ++start_[static_cast<std::size_t>(bar.joint2) + 1];
        }
        for (std::size_t j = 0; j < joints_; ++j)
            start_[j + 1] += start_[j];
        other_.resize(static_cast<std::size_t>(start_[joints_]));
        std::vector<int> next(start_.begin(), start_.end() - 1);
        for (const Bar& bar : system.bars) {
            other_[static_cast<std::size_t>(next[static_cast<std::size_t>(bar.joint1)]++)] =
                bar.joint2;
            other_[static_cast<std::size_t>(next[static_cast<std::size_t>(bar.joint2)]++)] =
                bar.joint1;
        }
    }

    bool Holds() {
        std::vector<char> still(joints_, 0);
        std::vector<int> queue;
        queue.reserve(joints_);
        if (!system_.bars.empty() && BodyIsHeld()) {
            for (std::size_t j = 0; j < joints_; ++j)
                if (inBody_[j] != 0)
                    still[j] = 1;
        }
        std::vector<FirstHold> first(joints_);
        for (std::size_t j = 0; j < joints_; ++j) {
            if (held_[j] == kHeldBoth)
                still[j] = 1;
            else if (held_[j] == kHeldX)
                first[j].kind = Hold::SupportX;
            else if (held_[j] == kHeldY)
                first[j].kind = Hold::SupportY;
            if (still[j] != 0)
                queue.push_back(static_cast<int>(j));
        }
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int u = queue[q];
            for (int v : Others(u)) {
                const auto vv = static_cast<std::size_t>(v);
                if (still[vv] != 0)
                    continue;
                FirstHold& hold = first[vv];
                if (hold.kind == Hold::None) {
                    hold = {Hold::Bar, u};
                    continue;
                }
                if (Independent(hold, u, v)) {
                    still[vv] = 1;
                    queue.push_back(v);
                }
            }
        }
        return queue.size() == joints_;
    }

private:
    std::span<const int> Others(int joint) const {
        const auto j = static_cast<std::size_t>(joint);
        return std::span(other_).subspan(static_cast<std::size_t>(start_[j]),
                                         static_cast<std::size_t>(start_[j + 1] - start_[j]));
    }

    // Whether a, b and v are not in line: (a - v) x (b - v) is not zero modulo the prime, and
    // so not zero.
    bool NotInLine(int a, int b, int v) const {
        const auto ia = static_cast<std::size_t>(a);
        const auto ib = static_cast<std::size_t>(b);
        const auto iv = static_cast<std::size_t>(v);
        const std::uint64_t ax = field_.Sub(x_[ia], x_[iv]);
        const std::uint64_t ay = field_.Sub(y_[ia], y_[iv]);
        const std::uint64_t bx = field_.Sub(x_[ib], x_[iv]);
        const std::uint64_t by = field_.Sub(y_[ib], y_[iv]);
        return field_.Mul(ax, by) != field_.Mul(ay, bx);
    }

    // Whether a bar from v to u holds v in a direction other than the one `hold` holds it in.
    bool Independent(const FirstHold& hold, int u, int v) const {
        const JointPoint& pu = system_.joints[static_cast<std::size_t>(u)];
        const JointPoint& pv = system_.joints[static_cast<std::size_t>(v)];
        switch (hold.kind) {
        case Hold::None:
            return false;
        case Hold::Bar:
            return hold.joint != u && NotInLine(hold.joint, u, v);
        case Hold::SupportX:
            return pu.y != pv.y;
        case Hold::SupportY:
            return pu.x != pv.x;
        }
        return false;
    }

    // Grows the body from the first bar: a joint with bars to two joints of the body that are
    // not in line with it moves with the body. Then whether the supports at the body's joints
    // hold it: a horizontal support at (x, y) stops the body's motion (tx, ty, w) when
    // tx - w y = 0, a vertical one when ty + w x = 0; three of these are independent exactly
    // when there are both kinds and two of one kind stand apart across their direction.
    bool BodyIsHeld() {
        inBody_.assign(joints_, 0);
        std::vector<int> anchor(joints_, -1);
        std::vector<int> queue;
        queue.reserve(joints_);
        for (int end : {system_.bars.front().joint1, system_.bars.front().joint2}) {
            inBody_[static_cast<std::size_t>(end)] = 1;
            queue.push_back(end);
        }
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int u = queue[q];
            for (int v : Others(u)) {
                const auto vv = static_cast<std::size_t>(v);
                if (inBody_[vv] != 0)
                    continue;
                if (anchor[vv] < 0) {
                    anchor[vv] = u;
                } else if (anchor[vv] != u && NotInLine(anchor[vv], u, v)) {
                    inBody_[vv] = 1;
                    queue.push_back(v);
                }
            }
        }
        struct Kind {
            bool any = false;
            double across = 0; // y of a horizontal support, x of a vertical one
            bool apart = false;
            void Add(double at) {
                apart = apart || (any && at != across);
                any = true;
                across = at;
            }
        };
        Kind horizontal;
        Kind vertical;
        for (int j : queue) {
            const auto jj = static_cast<std::size_t>(j);
            if ((held_[jj] & kHeldX) != 0)
                horizontal.Add(system_.joints[jj].y);
            if ((held_[jj] & kHeldY) != 0)
                vertical.Add(system_.joints[jj].x);
        }
        return horizontal.any && vertical.any && (horizontal.apart || vertical.apart);
    }

    const EquilibriumSystem& system_;
    MersenneField field_;
    std::size_t joints_;
    std::vector<unsigned> held_;
    std::vector<std::uint64_t> x_;
    std::vector<std::uint64_t> y_;
    std::vector<int> start_;
    std::vector<int> other_;
    std::vector<char> inBody_;
};

} // namespace

bool ProvedUnableToMove(const EquilibriumSystem& system) {
    return Proof(system).Holds();
}

} // namespace quervale
