// SPDX-License-Identifier: GPL-3.0-or-later
// What a shell command prints on its standard output, for tests that read a file back through a
// tool such as pdftotext.
#pragma once

#include <cstdio>
#include <string>

namespace quervale {

// The output of a command, or the reason it gave none.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "cannot run " + command;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

} // namespace quervale
