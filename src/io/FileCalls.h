// SPDX-License-Identifier: GPL-3.0-or-later
// The file-system calls whose order and failures decide whether a write is safe.
#pragma once

namespace quervale {

// A write goes through this interface for the calls a test cannot arrange with real files: that
// the folder is synced after the rename, and what a failing sync or rename, or a write killed
// half way, leaves behind. The base class makes the real calls; a test overrides some of them.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    // fsync(2): a file's data, or after a rename the folder that holds its new name.
    virtual int Fsync(int fd);
    // rename(2).
    virtual int Rename(const char* from, const char* to);
};

} // namespace quervale
