// SPDX-License-Identifier: GPL-3.0-or-later
// quervale-cli run in-process, with what it printed and the status it would exit with.
#pragma once

#include "Cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace quervale {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun RunCli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    int status = Cli::Run(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace quervale
