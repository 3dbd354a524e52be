// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of save files, drawn without a display on Qt's offscreen platform.
#include "RenderCommand.h"

#include "GuiApplication.h"
#include "canvas/Viewport.h"
#include "io/SaveFileReader.h"
#include "platform/ImageSurface.h"
#include "platform/PictureFormat.h"
#include "solver/SolvedModel.h"

#include <optional>

namespace quervale {

namespace {

constexpr const char* kUsage =
    "Usage: quervale-cli render FILE OUT [--size WxH] [--solve] [--fit] [--forces]\n";
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 800;
constexpr int kLargestSide = 16384;

struct Size {
    int width;
    int height;
};

std::optional<int> Side(const std::string& text) {
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kLargestSide)
        return std::nullopt;
    return value;
}

// "1280x800": two whole numbers of pixels.
std::optional<Size> ParseSize(const std::string& text) {
    std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    std::optional<int> width = Side(text.substr(0, x));
    std::optional<int> height = Side(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return Size{*width, *height};
}

} // namespace

int RenderCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    std::vector<std::string> files;
    Size size{kDefaultWidth, kDefaultHeight};
    bool solve = false;
    bool fit = false;
    bool forces = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--size") {
            std::optional<Size> parsed = i + 1 < args.size() ? ParseSize(args[++i]) : std::nullopt;
            if (!parsed) {
                err << "quervale-cli: --size takes WIDTHxHEIGHT in pixels, each from 1 to "
                    << kLargestSide << "\n"
                    << kUsage;
                return 2;
            }
            size = *parsed;
        } else if (args[i] == "--solve") {
            solve = true;
        } else if (args[i] == "--fit") {
            fit = true;
        } else if (args[i] == "--forces") {
            forces = true;
        } else if (args[i].rfind("--", 0) == 0) {
            err << "quervale-cli: unknown option \"" << args[i] << "\"\n" << kUsage;
            return 2;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) {
        err << kUsage;
        return 2;
    }
    const std::string& out = files[1];
    if (!ImageSurface::IsPictureName(out)) {
        err << "quervale-cli: " << out << ": " << kPictureNameMessage << "\n";
        return 2;
    }

    Result<Model> read = ReadSaveFile(files[0]);
    if (!read) {
        err << "quervale-cli: " << files[0] << ": " << read.error() << "\n";
        return 1;
    }

    GuiApplication application;
    if (!application.ok()) {
        err << "quervale-cli: render needs a GUI application\n";
        return 1;
    }

    // Solved as the Solve command solves, and only then fitted: the forces' captions take room.
    std::optional<SolvedModel> solved;
    if (solve || forces)
        solved = SolvedForExport(read.value(), nullptr);
    Model& model = solved ? solved->model : read.value();
    const Numbered<MemberResult>* shown = forces ? &solved->result.members : nullptr;
    ImageSurface surface(size.width, size.height);
    if (fit) {
        ViewPlace place = Fitted(model, shown, surface.Area(), surface);
        model.view.SetPlace(place.originX, place.originY, place.scale);
    }
    surface.Draw(model, shown);
    Status saved = surface.Save(out);
    if (!saved) {
        err << "quervale-cli: " << out << ": " << saved.error() << "\n";
        return 1;
    }
    return 0;
}

} // namespace quervale
