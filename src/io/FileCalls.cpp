// SPDX-License-Identifier: GPL-3.0-or-later
// The real file-system calls of a write.
#include "io/FileCalls.h"

#include <cstdio>
#include <unistd.h>

namespace quervale {

int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}

int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

} // namespace quervale
