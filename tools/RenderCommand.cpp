// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of save files, drawn without a display on Qt's offscreen platform.
#include "RenderCommand.h"

#include "GuiApplication.h"
#include "UnitOptions.h"
#include "canvas/Viewport.h"
#include "editing/SolveCommand.h"
#include "io/SaveFileReader.h"
#include "platform/ImageSurface.h"
#include "platform/PictureFormat.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <memory>
#include <optional>
#include <string>

namespace quervale {

namespace {

// Used when --size is absent; kLargestSide caps each side, and Side refuses anything above it.
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 800;
constexpr int kLargestSide = 16384;

// Pixel dimensions; when built by ParseSize, each side lies from 1 to kLargestSide.
struct Size {
    int width;
    int height;
};

// CLI11 fills these fields while it parses the line, and RunRender only reads them afterwards.
// AddRenderCommand keeps them in a shared_ptr so that they outlive its return.
struct RenderOptions {
    std::string file;
    std::string out;
    UnitOptions units;
    Size size{kDefaultWidth, kDefaultHeight};
    bool solve = false;
    bool fit = false;
    bool forces = false;
    bool deformed = false;
    bool noGrid = false;
};

// Reads one side as a whole number of pixels. The empty check comes first, so front() is never
// called on empty text. from_chars accepts a leading '-', so that case is refused explicitly. The
// end != last test refuses trailing text such as "12px". For example, "800" gives 800, while "0"
// and "16385" fail the range test.
std::optional<int> Side(std::string_view text) {
    int value = 0;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || text.front() == '-' || error != std::errc() || end != last || value < 1 ||
        value > kLargestSide)
        return std::nullopt;
    return value;
}

// "1280x800": two whole numbers of pixels.
std::optional<Size> ParseSize(std::string_view text) {
    // Splits at the first 'x'. In "1x2x3" the height text "2x3" fails in Side, and in "x800" the
    // empty width fails.
    std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    std::optional<int> width = Side(text.substr(0, x));
    std::optional<int> height = Side(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return Size{*width, *height};
}

// Returns 2 for an output name that is not a picture name, checked before the file is read. It
// returns 1 when reading, starting the GUI application or saving fails, and 0 otherwise.
int RunRender(const RenderOptions& options, std::ostream& err) {
    if (!ImageSurface::IsPictureName(options.out)) {
        err << "quervale-cli: " << options.out << ": " << kPictureNameMessage << "\n";
        return 2;
    }
    Result<Model> read = ReadSaveFile(options.file);
    if (!read) {
        err << "quervale-cli: " << options.file << ": " << read.error() << "\n";
        return 1;
    }
    // Only the model in memory takes the units.
    ApplyUnits(options.units, read.value());

    // The application object must exist before the ImageSurface is built and drawn, and it lives
    // until this function returns.
    GuiApplication application;
    if (!application.ok()) {
        err << "quervale-cli: render needs a GUI application\n";
        return 1;
    }

    // Solved as the Solve command solves, and only then fitted: the forces' captions take room.
    std::optional<SolvedModel> solved;
    // --forces and --deformed both read solve results, so either flag solves the model as --solve
    // does.
    if (options.solve || options.forces || options.deformed)
        solved = SolveCommand::Solved(read.value());
    Model& model = solved ? solved->model : read.value();
    // Dereferencing solved is sound here because --forces always causes a solve.
    const Table<MemberResult>* shown = options.forces ? &solved->result.members : nullptr;
    ImageSurface surface(options.size.width, options.size.height);
    surface.ShowGrid(!options.noGrid);
    // The fit is measured on the surface's area with the force captions included when they are
    // shown. It is stored in model.view, which Draw then uses; without --fit the model's own view
    // place is kept.
    if (options.fit) {
        ViewPlace place = Fitted(model, shown, surface.Area(), surface);
        model.view.SetPlace(place.originX, place.originY, place.scale);
    }
    // Each optional layer is passed as null when its flag or the solve is absent, so Draw leaves
    // it out.
    surface.Draw(model, shown, solved ? &solved->result.nodesThatCanMove : nullptr,
                 options.deformed ? &solved->result : nullptr,
                 solved ? &solved->result.mode : nullptr);
    // The format follows the extension of out, which was accepted at the top.
    Status saved = surface.Save(options.out);
    if (!saved) {
        err << "quervale-cli: " << options.out << ": " << saved.error() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

// The --size callback and the returned run function both capture options, and they share it.
Command AddRenderCommand(CLI::App& app) {
    auto options = std::make_shared<RenderOptions>();
    CLI::App* line = app.add_subcommand(
        "render", "draw the model as a picture, PNG, SVG or PDF; needs no display");
    line->footer("The picture is the drawing as the canvas shows it.");
    line->add_option("FILE", options->file, "the save file (.qvf)")->required()->type_name("");
    line->add_option("OUT", options->out, "the picture, as PNG, SVG or PDF by its extension")
        ->required()
        ->type_name("");
    // CLI11 runs the check below before this callback, so bad text is refused with a message
    // there. Here, value_or only keeps the default in case parsing fails.
    line->add_option_function<std::string>(
            "--size",
            [options](const std::string& text) {
                options->size = ParseSize(text).value_or(options->size);
            },
            "the picture's width and height in pixels (1280x800 unless given)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                // An empty string tells CLI11 the text is accepted; any other string is the error
                // it shows.
                return ParseSize(text) ? std::string()
                                       : "takes WIDTHxHEIGHT in pixels, each from 1 to " +
                                             std::to_string(kLargestSide);
            },
            "", "size"));
    line->add_flag("--solve", options->solve, "solve first, so that the reactions show values");
    line->add_flag("--fit", options->fit, "fit the whole model in, as View > Fit Model does");
    line->add_flag("--forces", options->forces,
                   "solve, and colour the members by their forces, with their values");
    line->add_flag("--deformed", options->deformed,
                   "solve, and draw the displaced truss over the model, magnified");
    line->add_flag("--no-grid", options->noGrid, "leave out the grid, its axis and origin mark");
    AddUnitOptions(*line, options->units);
    // Render writes nothing to the normal output stream, only failures to err.
    return {line, [options](std::ostream&, std::ostream& err) { return RunRender(*options, err); }};
}

} // namespace quervale
