// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of quervale-cli.
#include "Cli.h"

#include <iostream>

int main(int argc, char** argv) {
    return quervale::Cli::Run({argv + 1, argv + argc}, std::cout, std::cerr);
}
