// SPDX-License-Identifier: GPL-3.0-or-later
// Tables of text written as CSV records.
#include "results/ResultsCsv.h"

#include "model/LineEnd.h"
#include "results/ResultTables.h"

#include <charconv>
#include <cmath>
#include <string_view>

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

// Whether the whole text is a number as this program writes one ("-12.5", "1E-05", the
// largest double too), which a spreadsheet reads as a number and never as a formula.
bool IsNumber(std::string_view text) {
    double value = 0;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::general);
    return !text.empty() && end == last &&
           (error == std::errc::result_out_of_range ||
            (error == std::errc() && std::isfinite(value)));
}

// Spreadsheet programs take a cell that starts with one of these as a formula (a tab or a CR
// before one too), so that a kind word such as =HYPERLINK(...) would run.
bool LooksLikeFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
           !IsNumber(text);
}

} // namespace

std::string CsvField(const std::string& text) {
    // The quote mark is the one spreadsheet programs take for "text, as it stands".
    const std::string field = LooksLikeFormula(text) ? "'" + text : text;
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string ResultsCsv(const Truss& truss, const SolveResult& result,
                       const AnalysisSettings& settings) {
    ResultTables tables(truss, result, settings);
    std::string out;
    out.reserve(48 * static_cast<std::size_t>(truss.nodeCount() + truss.memberCount() +
                                              truss.supportCount()));
    AppendTable(out, tables.Members());
    out += kLineEnd;
    AppendTable(out, tables.Reactions());
    out += kLineEnd;
    AppendTable(out, tables.Displacements());
    return out;
}

} // namespace quervale
