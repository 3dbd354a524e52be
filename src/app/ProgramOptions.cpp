// SPDX-License-Identifier: GPL-3.0-or-later
// Usage text, version and argument checks of the quervale program.
#include "app/ProgramOptions.h"

#include "io/PathNames.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace quervale {

namespace {

constexpr const char* kUsage =
    "Usage: quervale [--help | --version] [FILE]\n"
    "\n"
    "Quervale solves plane pin-jointed trusses: place nodes, members, loads, hinges and\n"
    "rollers on a grid, press F6, and read the support reactions and the force in every\n"
    "member (tension positive).\n"
    "\n"
    "In the window: Origin (menu) and a click sets the origin; F1 node, F2 member (two\n"
    "clicks on nodes), F3 force, F4 hinge, F5 roller, each followed by a click on the grid;\n"
    "F6 solve; Esc cancels a placement. Edit menu: Undo (Ctrl+Z), Redo (Ctrl+Y), Save\n"
    "(Ctrl+S), Save As (Ctrl+Shift+S), Load (Ctrl+L), Open (Ctrl+O), Open Recent, Clear,\n"
    "Elements (Ctrl+E), Settings.\n"
    "\n"
    "FILE, a save file (.qvf), is opened at start.\n"
    "\n"
    "Options:\n"
    "  -h, --help    show this text\n"
    "  --version     show the version\n"
    "Qt's own options, such as -platform NAME or -style NAME, are taken as well.\n"
    "\n"
    "Save files can be checked, solved and drawn without a window: see quervale-cli --help.\n";

bool Has(const std::vector<std::string>& args, std::string_view option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

} // namespace

std::optional<int> ProgramOptions::Answer(const std::vector<std::string>& args, std::ostream& out,
                                          std::ostream& err) {
    if (Has(args, "--help") || Has(args, "-h"))
        out << kUsage;
    else if (Has(args, "--version"))
        out << "quervale " << Version() << "\n";
    else
        return std::nullopt;
    // The answer that did not arrive must not pass for one that did.
    if (!out.flush()) {
        err << "quervale: cannot write to standard output\n";
        return 1;
    }
    return 0;
}

std::optional<int> ProgramOptions::RefuseRest(const std::vector<std::string>& rest,
                                              std::ostream& err) {
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // One file may follow; an option the toolkit did not take, or a second file, is refused.
        bool isFile = i == 0 && !rest[i].empty() && rest[i].front() != '-';
        if (!isFile) {
            // A file name can hold an escape sequence: shown, not obeyed.
            err << "quervale: unknown argument \"" << ShownPath(rest[i]) << "\"\n"
                << "Usage: quervale [--help | --version] [FILE]\n";
            return 2;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ProgramOptions::FileToOpen(const std::vector<std::string>& rest) {
    if (rest.empty())
        return std::nullopt;
    // Named from the root, so that it stays the same file whatever the program's folder later
    // is; otherwise as typed: "link/../m.qvf" is beside the link's target, as the kernel
    // resolves it, which a path tidied up by its text alone would not be.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(rest.front(), error);
    return error ? rest.front() : absolute.string();
}

const char* ProgramOptions::Version() {
    return QUERVALE_VERSION;
}

} // namespace quervale
