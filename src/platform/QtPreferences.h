// SPDX-License-Identifier: GPL-3.0-or-later
// What the program remembers between runs, kept with QSettings.
#pragma once

#include "editing/Preferences.h"

namespace quervale {

class QtPreferences : public Preferences {
public:
    // Settings that cannot be read, and entries that are no path, are ignored with a warning.
    std::vector<std::string> RecentFiles(std::size_t most) const override;
    void SetRecentFiles(const std::vector<std::string>& files) override;
    bool MemberForcesShown() const override;
    void SetMemberForcesShown(bool shown) override;
};

} // namespace quervale
