// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the list of recent files short, newest first and without repeats.
#include "editing/RecentFiles.h"

#include "io/PathNames.h"

#include <algorithm>

namespace quervale {

RecentFiles::RecentFiles(Preferences& preferences) : preferences_(preferences) {
    // Whatever an older or a hand-edited list holds, it is cut to its length first, and then
    // the rules of Add apply to it. Nothing is looked up on disk, so a file on a folder that no
    // longer answers cannot hold up the start.
    for (std::string& file : preferences_.RecentFiles(kRecentFiles)) {
        if (!file.empty() && std::find(files_.begin(), files_.end(), file) == files_.end())
            files_.push_back(std::move(file));
    }
}

void RecentFiles::Add(const std::string& path) {
    std::string file = ResolvedPath(path);
    std::erase(files_, file);
    files_.insert(files_.begin(), file);
    if (files_.size() > kRecentFiles)
        files_.resize(kRecentFiles);
    Keep();
}

void RecentFiles::Remove(const std::string& path) {
    if (std::erase(files_, ResolvedPath(path)) > 0)
        Keep();
}

void RecentFiles::Keep() {
    preferences_.SetRecentFiles(files_);
    if (changed_)
        changed_();
}

} // namespace quervale
