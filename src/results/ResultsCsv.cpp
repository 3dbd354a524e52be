// SPDX-License-Identifier: GPL-3.0-or-later
// Tables of text written as CSV records.
#include "results/ResultsCsv.h"

#include "model/LineEnd.h"
#include "results/ResultTables.h"

namespace quervale {

namespace {

void AppendRecord(std::string& out, const std::string* first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += ',';
        out += CsvField(first[i]);
    }
    out += kLineEnd;
}

void AppendTable(std::string& out, const TextTable& table) {
    AppendRecord(out, table.header.data(), table.columnCount());
    for (std::size_t row = 0; row < table.rowCount(); ++row)
        AppendRecord(out, &table.Cell(row, 0), table.columnCount());
}

} // namespace

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string ResultsCsv(const Truss& truss, const SolveResult& result) {
    ResultTables tables(truss, result);
    std::string out;
    out.reserve(48 * static_cast<std::size_t>(truss.memberCount() + truss.supportCount()));
    AppendTable(out, tables.Members());
    out += kLineEnd;
    AppendTable(out, tables.Reactions());
    return out;
}

} // namespace quervale
