// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes through what the program does with a file: read, solve, write, read
// again, draw. Nothing may crash or trip an assertion, and what the program writes after a solve
// it must read back to the same text.
#include "canvas/Canvas.h"
#include "canvas/RecordingSurface.h"
#include "io/SaveFileReader.h"
#include "io/SaveFileWriter.h"
#include "results/ReportText.h"
#include "results/ResultsCsv.h"
#include "results/ResultsJson.h"
#include "solver/Solve.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A window of 640 x 480 pixels at 15 twips a pixel: the grid is drawn as on a small screen.
constexpr double kWindowWidth = 9600;
constexpr double kWindowHeight = 7200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quervale::Result<quervale::Model> read = quervale::ParseSaveFile(bytes);
    if (!read)
        return 0;
    quervale::Model& model = read.value();
    quervale::SolveResult result = quervale::Solve(model.truss);
    const std::string report = quervale::ReportText(result, model.truss);
    (void)quervale::ResultsCsv(model.truss, result);
    // Scripts read the JSON: it must parse, whatever bytes a kind word holds.
    if (!nlohmann::json::accept(quervale::ResultsJson(model.truss, result, report)))
        std::abort();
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
