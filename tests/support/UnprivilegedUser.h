// SPDX-License-Identifier: GPL-3.0-or-later
// Lets a test run as an ordinary user for a while, so that folder permissions hold even
// when the tests run as root, as they do in CI.
#pragma once

#include <sys/types.h>
#include <unistd.h>

namespace quervale {

class UnprivilegedUser {
public:
    UnprivilegedUser() {
        if (::geteuid() != 0 || ::setegid(kNobodyGroup) != 0)
            return;
        if (::seteuid(kNobody) != 0) {
            (void)::setegid(0);
            return;
        }
        switched_ = true;
    }
    ~UnprivilegedUser() {
        if (switched_) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    // False when the process is root and could not give that up: permissions are then moot.
    bool holds() const { return ::geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    static constexpr gid_t kNobodyGroup = 65534;
    bool switched_ = false;
};

} // namespace quervale
