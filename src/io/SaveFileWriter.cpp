// SPDX-License-Identifier: GPL-3.0-or-later
// Save-file text, written by the one atomic writer.
#include "io/SaveFileWriter.h"

#include "io/AtomicWrite.h"
#include "io/SaveFileReader.h"
#include "model/LineEnd.h"
#include "model/NumberText.h"

namespace quervale {

namespace {

void Line(std::string& out, std::string_view value) {
    out += value;
    out += kLineEnd;
}

void Number(std::string& out, double value) {
    Line(out, GeneralNumberText(value));
}
void Count(std::string& out, int value) {
    Line(out, GeneralNumberText(value));
}

void Setting(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += '=';
    Line(out, value);
}

// Only what differs from a new model's settings, so that a file read and saved again keeps
// its bytes and a model using none of it has no section at all.
void Settings(std::string& out, const AnalysisSettings& settings) {
    if (settings == AnalysisSettings{})
        return;
    Line(out, kSettingsMarker);
    if (settings.defaultEa != AnalysisSettings{}.defaultEa)
        Setting(out, kDefaultEaKey, GeneralNumberText(settings.defaultEa));
    if (!settings.forceUnit.empty())
        Setting(out, kForceUnitKey, settings.forceUnit);
    if (!settings.lengthUnit.empty())
        Setting(out, kLengthUnitKey, settings.lengthUnit);
    for (const auto& [key, value] : settings.otherKeys)
        Setting(out, key, value);
}

} // namespace

std::string SaveFileText(const Model& model) {
    const Truss& truss = model.truss;
    std::string out;
    out.reserve(64 + 24 * (2 * truss.nodeCount() + 6 * truss.memberCount() +
                           4 * truss.forceCount() + 6 * truss.supportCount()));
    // A scale text the program refused would read back as the default scale, not the one in
    // force, so the file gets the scale itself.
    Line(out, model.view.scaleAccepted() ? model.view.scaleText()
                                         : GeneralNumberText(model.view.scale()));
    Number(out, model.view.originX());
    Number(out, model.view.originY());
    Count(out, truss.nodeCount());
    Count(out, truss.memberCount());
    Count(out, truss.forceCount());
    Count(out, truss.supportCount());
    Count(out, truss.reactionLabelCount());
    for (int i = 1; i <= truss.nodeCount(); ++i) {
        const Node& n = truss.node(i);
        Number(out, n.X);
        Number(out, n.Y);
    }
    for (int i = 1; i <= truss.memberCount(); ++i) {
        const Member& m = truss.member(i);
        Number(out, m.Reserved);
        Number(out, m.End1.X);
        Number(out, m.End1.Y);
        Number(out, m.End2.X);
        Number(out, m.End2.Y);
        Number(out, m.Thrust);
    }
    for (int i = 1; i <= truss.forceCount(); ++i) {
        const Force& f = truss.force(i);
        Number(out, f.Angle);
        Number(out, f.Magnitude);
        Number(out, f.X);
        Number(out, f.Y);
    }
    for (int i = 1; i <= truss.supportCount(); ++i) {
        const Support& s = truss.support(i);
        Line(out, KindWord(s));
        Number(out, s.H);
        Number(out, s.V);
        Line(out, s.Solved ? "True" : "False");
        Number(out, s.X);
        Number(out, s.Y);
    }
    Settings(out, model.settings);
    return out;
}

Status WriteSaveFile(const Model& model, const std::string& path) {
    FileCalls real;
    return WriteSaveFile(model, path, real);
}

Status WriteSaveFile(const Model& model, const std::string& path, FileCalls& calls) {
    return WriteAtomically(path, SaveFileText(model), calls);
}

} // namespace quervale
