// SPDX-License-Identifier: GPL-3.0-or-later
// Summary of a save file's model, or the reader's complaint.
#include "CheckCommand.h"

#include "io/SaveFileReader.h"

namespace quervale {

namespace {

std::string Counted(int count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

} // namespace

int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "Usage: quervale-cli check FILE\n";
        return 2;
    }
    Result<Model> read = ReadSaveFile(args.front());
    if (!read) {
        err << "quervale-cli: " << args.front() << ": " << read.error() << "\n";
        return 1;
    }
    const Truss& truss = read.value().truss;
    out << Counted(truss.nodeCount(), "node", "nodes") << ", "
        << Counted(truss.memberCount(), "member", "members") << ", "
        << Counted(truss.forceCount(), "force", "forces") << ", "
        << Counted(truss.supportCount(), "support", "supports") << "\n";
    return 0;
}

} // namespace quervale
