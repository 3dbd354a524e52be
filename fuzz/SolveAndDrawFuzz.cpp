// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes through what the program does with a file: read, solve, the report,
// CSV and JSON, write, read again, draw. Nothing may crash or trip an assertion, no CSV cell may
// be a formula, no text for a terminal may hold a control, and what the program writes after a
// solve it must read back to the same text.
#include "canvas/Canvas.h"
#include "canvas/RecordingSurface.h"
#include "io/PathNames.h"
#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "results/ReportText.h"
#include "results/ResultTables.h"
#include "results/ResultsCsv.h"
#include "results/ResultsJson.h"
#include "solver/Solve.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A window of 640 x 480 pixels at 15 twips a pixel: the grid is drawn as on a small screen.
constexpr double kWindowWidth = 9600;
constexpr double kWindowHeight = 7200;

// A spreadsheet runs a cell that starts with one of these as a formula.
bool StartsLikeAFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

bool IsNumber(std::string_view text) {
    double value = 0;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, value);
    return end == last && (error == std::errc::result_out_of_range ||
                           (error == std::errc() && std::isfinite(value)));
}

// Whether any field of the CSV text would be a formula: an unquoted field that starts like one
// and is not a number, or a quoted one that starts like one (no number needs quotes).
bool HoldsAFormula(std::string_view csv) {
    bool fieldStart = true;
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                ++i;
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (fieldStart && c == '"') {
            if (StartsLikeAFormula(csv.substr(i + 1)))
                return true;
            quoted = true;
        } else if (fieldStart) {
            // An unquoted field holds no comma and no CR: the writer quotes those.
            std::string_view field = csv.substr(i, csv.substr(i).find_first_of(",\r"));
            if (StartsLikeAFormula(field) && !IsNumber(field))
                return true;
        }
        fieldStart = c == ',' || c == '\n';
    }
    return false;
}

// Whether a terminal would do anything with the text but show it: a control other than a line
// end.
bool HoldsAControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        bool lineEnd = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if (!lineEnd &&
            (c < 0x20 || c == 0x7F ||
             (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quervale::Result<quervale::Model> read = quervale::ParseSaveFile(bytes);
    if (!read)
        return 0;
    quervale::Model& model = read.value();
    quervale::SolveResult result = quervale::Solve(model.truss);
    const std::string report = quervale::ReportText(result, model.truss);
    const std::string csv = quervale::ResultsCsv(model.truss, result);
    if (HoldsAFormula(csv))
        std::abort();
    // Scripts read the JSON: it must parse, whatever bytes a kind word holds.
    const std::string json = quervale::ResultsJson(model.truss, result, report);
    if (!nlohmann::json::accept(json))
        std::abort();
    // What quervale-cli prints of each.
    for (const std::string* text : {&report, &csv, &json})
        if (HoldsAControl(quervale::EscapedForTerminal(*text)))
            std::abort();
    // The tables the PDF report lays out beside those of the CSV.
    quervale::ResultTables tables(model.truss, result);
    (void)tables.Nodes();
    (void)tables.Loads();
    quervale::ApplySolveResult(result, model.truss);

    std::string text = quervale::SaveFileText(model);
    quervale::Result<quervale::Model> again = quervale::ParseSaveFile(text);
    if (!again || quervale::SaveFileText(again.value()) != text)
        std::abort();

    quervale::RecordingSurface surface;
    quervale::Canvas canvas(again.value(), surface);
    canvas.SetArea(quervale::DrawingArea::Whole(kWindowWidth, kWindowHeight));
    canvas.Redraw();
    return 0;
}
