// Usage text, version and argument checks of the quervale program.
#include "app/ProgramOptions.h"

#include <algorithm>
#include <string_view>

namespace quervale {

namespace {

constexpr const char* kUsage =
    "Usage: quervale [--help | --version]\n"
    "\n"
    "Quervale solves plane pin-jointed trusses: place nodes, members, loads, hinges and\n"
    "rollers on a grid, press F6, and read the support reactions and the force in every\n"
    "member (tension positive).\n"
    "\n"
    "In the window: Origin (menu) and a click sets the origin; F1 node, F2 member (two\n"
    "clicks on nodes), F3 force, F4 hinge, F5 roller, each followed by a click on the grid;\n"
    "F6 solve; Esc cancels a placement. Edit menu: Save (Ctrl+S), Load (Ctrl+L), Clear\n"
    "(Ctrl+Z), Elements (Ctrl+E), Settings.\n"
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

std::optional<int> ProgramOptions::Answer(const std::vector<std::string>& args, std::ostream& out) {
    if (Has(args, "--help") || Has(args, "-h")) {
        out << kUsage;
        return 0;
    }
    if (Has(args, "--version")) {
        out << "quervale " << Version() << "\n";
        return 0;
    }
    return std::nullopt;
}

std::optional<int> ProgramOptions::RefuseRest(const std::vector<std::string>& rest,
                                              std::ostream& err) {
    if (rest.empty())
        return std::nullopt;
    err << "quervale: unknown argument \"" << rest.front() << "\"\n"
        << "Usage: quervale [--help | --version]\n";
    return 2;
}

const char* ProgramOptions::Version() {
    return QUERVALE_VERSION;
}

} // namespace quervale
