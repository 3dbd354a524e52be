// SPDX-License-Identifier: GPL-3.0-or-later
// The files opened or saved last, newest first, as the Open Recent menu lists them.
#pragma once

#include "editing/Preferences.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quervale {

inline constexpr std::size_t kRecentFiles = 8;

// The list is read from the preferences at first and written back after each change.
class RecentFiles {
public:
    explicit RecentFiles(Preferences& preferences);

    // Puts the file first; an earlier entry of it goes, and the ninth and later fall off. The
    // list names each file from the root, by its folder as the kernel resolves it.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& files() const { return files_; }
    // Called after each change of the list, so that whatever shows it can follow.
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void Keep();

    Preferences& preferences_;
    std::vector<std::string> files_;
    std::function<void()> changed_;
};

} // namespace quervale
