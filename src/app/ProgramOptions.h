// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the quervale program: --help, --version and a file to open.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quervale {

class ProgramOptions {
public:
    // Before any window exists, so that it works without a display: answers --help (or -h)
    // and --version wherever they stand among the arguments after the program's name, and
    // returns the exit status when the run ends here. An answer that cannot be written (a full
    // disk, a closed pipe) is told on `err` and fails the run.
    static std::optional<int> Answer(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

    // After the toolkit has taken the options it knows (-platform, -style and the like): one
    // file may be left; anything else is refused with a message, and the exit status is
    // returned.
    static std::optional<int> RefuseRest(const std::vector<std::string>& rest, std::ostream& err);
    // The file to open at start, among what RefuseRest let through.
    static std::optional<std::string> FileToOpen(const std::vector<std::string>& rest);

    // The program's version, the project version of its build.
    static const char* Version();
};

} // namespace quervale
