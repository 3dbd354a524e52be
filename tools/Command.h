// SPDX-License-Identifier: GPL-3.0-or-later
// One command of quervale-cli: where its options went on the command line, and what it does
// once the line is read.
#pragma once

#include <functional>
#include <ostream>

namespace CLI {
class App;
} // namespace CLI

namespace quervale {

struct Command {
    CLI::App* line; // the command's own part of the command line, with its options
    // Returns the exit status: 0 done, 1 a file the tool cannot use, 2 a command line it
    // cannot use.
    std::function<int(std::ostream& out, std::ostream& err)> run;
};

} // namespace quervale
