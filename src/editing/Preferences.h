// SPDX-License-Identifier: GPL-3.0-or-later
// What the program remembers between runs; tests keep it in memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quervale {

class Preferences {
public:
    virtual ~Preferences() = default;
    // The first `most` recent files stored, each the bytes of its path, however many are
    // stored; an entry that is no path is left out.
    virtual std::vector<std::string> RecentFiles(std::size_t most) const = 0;
    virtual void SetRecentFiles(const std::vector<std::string>& files) = 0;
    // Whether solved members show their forces on the drawing; they do until told otherwise.
    virtual bool MemberForcesShown() const = 0;
    virtual void SetMemberForcesShown(bool shown) = 0;
};

} // namespace quervale
