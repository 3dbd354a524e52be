// SPDX-License-Identifier: GPL-3.0-or-later
// Summary of a save file's model, or the reader's complaint.
#include "CheckCommand.h"

#include "io/SaveFileReader.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace quervale {

namespace {

// Takes the singular only for a count of exactly one, so 0 gives "0 nodes", 1 gives "1 node" and 2
// gives "2 nodes".
std::string Counted(int count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

} // namespace

Command AddCheckCommand(CLI::App& app) {
    // The name sits behind a shared pointer because CLI11 writes FILE into it during parsing,
    // while the returned run reads it later, after this function has returned.
    auto file = std::make_shared<std::string>();
    CLI::App* line = app.add_subcommand("check", "read a save file and summarise its model");
    line->add_option("FILE", *file, "the save file (.qvf)")->required()->type_name("");
    // The status is 1 when the reader refuses the file, with its reason after the file name, and 0
    // once the summary line is printed.
    return {line, [file](std::ostream& out, std::ostream& err) {
                Result<Model> read = ReadSaveFile(*file);
                if (!read) {
                    err << "quervale-cli: " << *file << ": " << read.error() << "\n";
                    return 1;
                }
                const Truss& truss = read.value().truss;
                // One line such as "3 nodes, 3 members, 1 force, 2 supports", each count in the
                // singular or plural as Counted chooses.
                out << Counted(truss.nodeCount(), "node", "nodes") << ", "
                    << Counted(truss.memberCount(), "member", "members") << ", "
                    << Counted(truss.forceCount(), "force", "forces") << ", "
                    << Counted(truss.supportCount(), "support", "supports") << "\n";
                return 0;
            }};
}

} // namespace quervale
