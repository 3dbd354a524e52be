// SPDX-License-Identifier: GPL-3.0-or-later
// The solver from the command line: the report as text, as exact bytes, with every result as
// JSON for scripts, or as CSV for spreadsheets.
#include "SolveCommand.h"

#include "io/SaveFileReader.h"
#include "model/LineEnd.h"
#include "solver/ResultsCsv.h"
#include "solver/Solve.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

namespace quervale {

namespace {

constexpr const char* kUsage = "Usage: quervale-cli solve FILE [--raw | --json | --csv]\n";

enum class Format { Terminal, Raw, Json, Csv };

// The shortest text that reads back as exactly this double; JSON has no NaN or infinity.
std::string JsonNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)error;
    return std::string(buffer.data(), end);
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                std::array<char, 8> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\u%04x", c);
                out += escaped.data();
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

const char* JsonBool(bool value) {
    return value ? "true" : "false";
}

std::string_view StateWord(SolveState state) {
    switch (state) {
    case SolveState::Solved:
        return "solved";
    case SolveState::Mechanism:
        return "mechanism";
    case SolveState::CannotHold:
        return "cannot-hold";
    case SolveState::NotReliable:
        return "not-reliable";
    }
    return "";
}

std::string_view MethodWord(SolveMethod method) {
    switch (method) {
    case SolveMethod::None:
        return "none";
    case SolveMethod::Joints:
        return "joints";
    case SolveMethod::Equilibrium:
        return "equilibrium";
    case SolveMethod::Stiffness:
        return "stiffness";
    }
    return "";
}

// A node number, or null for an end at no node.
std::string JsonNode(int node) {
    return node != 0 ? std::to_string(node) : "null";
}

// Values after the solve: a member it did not solve keeps the Thrust it had. "solved" is true
// only for a value the report shows.
std::string Json(const Truss& truss, const SolveResult& result, const std::string& report) {
    std::string out = "{\"state\": " + JsonString(StateWord(result.state)) +
                      ", \"method\": " + JsonString(MethodWord(result.method)) +
                      ", \"redundants\": " + std::to_string(result.redundants) +
                      ", \"nodesThatCanMove\": [";
    for (std::size_t i = 0; i < result.nodesThatCanMove.size(); ++i)
        out += (i > 0 ? ", " : "") + std::to_string(result.nodesThatCanMove[i]);
    out += "], \"members\": [";
    for (int k = 1; k <= truss.memberCount(); ++k) {
        const Member& m = truss.member(k);
        const MemberResult& found = result.members[k];
        out += k > 1 ? ", " : "";
        out += "{\"number\": " + std::to_string(k) +
               ", \"name\": " + JsonString(MemberName(result, k)) + ", \"nodes\": [" +
               JsonNode(found.node1) + ", " + JsonNode(found.node2) +
               "], \"Thrust\": " + JsonNumber(m.Thrust) +
               ", \"solved\": " + JsonBool(found.solved) + "}";
    }
    out += "], \"supports\": [";
    for (int s = 1; s <= truss.supportCount(); ++s) {
        const Support& support = truss.support(s);
        out += s > 1 ? ", " : "";
        out += "{\"number\": " + std::to_string(s) +
               ", \"Kind\": " + JsonString(KindWord(support)) +
               ", \"H\": " + JsonNumber(support.H) + ", \"V\": " + JsonNumber(support.V) +
               ", \"Solved\": " + JsonBool(support.Solved) + "}";
    }
    return out + "], \"report\": " + JsonString(report) + "}\n";
}

// Bare line feeds, and a last one, for reading in a terminal.
std::string TerminalText(const std::string& report) {
    std::string out = WithLineFeeds(report);
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return out;
}

} // namespace

int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<Format> chosen;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--raw" || arg == "--json" || arg == "--csv") {
            Format format = arg == "--raw"    ? Format::Raw
                            : arg == "--json" ? Format::Json
                                              : Format::Csv;
            if (chosen && *chosen != format) {
                err << kUsage;
                return 2;
            }
            chosen = format;
        } else if (arg.rfind("--", 0) == 0) {
            err << "quervale-cli: unknown option \"" << arg << "\"\n" << kUsage;
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 1) {
        err << kUsage;
        return 2;
    }
    const std::string& file = files.front();
    Result<Model> read = ReadSaveFile(file);
    if (!read) {
        err << "quervale-cli: " << file << ": " << read.error() << "\n";
        return 1;
    }
    Truss& truss = read.value().truss;
    SolveResult result = Solve(truss);
    std::string report = ReportText(result, truss);
    ApplySolveResult(result, truss);
    switch (chosen.value_or(Format::Terminal)) {
    case Format::Terminal:
        out << TerminalText(report);
        break;
    case Format::Raw:
        out << report;
        break;
    case Format::Json:
        out << Json(truss, result, report);
        break;
    case Format::Csv:
        out << ResultsCsv(truss, result);
        break;
    }
    return 0;
}

} // namespace quervale
