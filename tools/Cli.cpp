// Command dispatch, usage text and version of quervale-cli.
#include "Cli.h"

#include "CheckCommand.h"

namespace quervale {

namespace {

constexpr const char* kUsage = "Usage: quervale-cli COMMAND [OPTIONS] FILE\n"
                               "\n"
                               "Commands:\n"
                               "  check FILE    read a save file and summarise its model\n"
                               "\n"
                               "Options:\n"
                               "  --help        show this text\n"
                               "  --version     show the version\n";

} // namespace

int Cli::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& command = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return 0;
    }
    if (command == "--version") {
        out << "quervale-cli " << QUERVALE_VERSION << "\n";
        return 0;
    }
    if (command == "check")
        return CheckCommand(rest, out, err);
    err << "quervale-cli: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
}

} // namespace quervale
