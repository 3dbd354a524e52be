// SPDX-License-Identifier: GPL-3.0-or-later
// A stream buffer that fails every write, as standard output does on a full disk or /dev/full.
#pragma once

#include <array>
#include <streambuf>

namespace quervale::test {

class FullDisk : public std::streambuf {
public:
    FullDisk() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    int sync() override { return -1; }

private:
    std::array<char, 1 << 16> buffer_{};
};

} // namespace quervale::test
