// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool: picks the command named by the first argument and runs it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quervale {

class Cli {
public:
    // Returns the process exit status: 0 on success, 1 for a file the tool cannot use or output
    // it cannot write, 2 for a command line it does not understand.
    // Everything it prints passes EscapedForTerminal (io/PathNames.h): a file name, a command
    // line or a model can quote a terminal control, which is shown, never obeyed.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace quervale
