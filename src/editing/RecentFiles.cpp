// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the list of recent files short, newest first and without repeats.
#include "editing/RecentFiles.h"

#include <algorithm>

namespace quervale {

RecentFiles::RecentFiles(Preferences& preferences) : preferences_(preferences) {
    // Whatever an older or a hand-edited list holds, the rules of Add apply to it.
    std::vector<std::string> stored = preferences_.RecentFiles();
    for (auto file = stored.rbegin(); file != stored.rend(); ++file) {
        if (file->empty())
            continue;
        std::erase(files_, *file);
        files_.insert(files_.begin(), *file);
    }
    if (files_.size() > kRecentFiles)
        files_.resize(kRecentFiles);
}

void RecentFiles::Add(const std::string& path) {
    std::erase(files_, path);
    files_.insert(files_.begin(), path);
    if (files_.size() > kRecentFiles)
        files_.resize(kRecentFiles);
    Keep();
}

void RecentFiles::Remove(const std::string& path) {
    if (std::erase(files_, path) > 0)
        Keep();
}

void RecentFiles::Keep() {
    preferences_.SetRecentFiles(files_);
}

} // namespace quervale
