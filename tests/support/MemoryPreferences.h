// SPDX-License-Identifier: GPL-3.0-or-later
// Preferences kept in memory, so that tests neither read nor write the user's.
#pragma once

#include "editing/Preferences.h"

#include <algorithm>

namespace quervale {

class MemoryPreferences : public Preferences {
public:
    std::vector<std::string> RecentFiles(std::size_t most) const override {
        return {recentFiles.begin(), recentFiles.begin() + std::min(most, recentFiles.size())};
    }
    void SetRecentFiles(const std::vector<std::string>& files) override { recentFiles = files; }
    bool MemberForcesShown() const override { return memberForces; }
    void SetMemberForcesShown(bool shown) override { memberForces = shown; }

    std::vector<std::string> recentFiles;
    bool memberForces = true;
};

} // namespace quervale
