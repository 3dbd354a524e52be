// SPDX-License-Identifier: GPL-3.0-or-later
// The model drawn to scale: element drawing with named labels, the grid and the full redraw.
#pragma once

#include "canvas/DrawingSurface.h"
#include "canvas/LabelPlacer.h"
#include "canvas/WindowLayout.h"
#include "model/Model.h"
#include "model/Table.h"
#include "solver/SolveResult.h"

#include <cstdint>
#include <string>

namespace quervale {

struct CanvasPoint {
    double x = 0;
    double y = 0;
};

inline constexpr double kNodeRadius = 50; // twips, whatever the scale

// The colours of solved members: a pair that colour-blind eyes tell apart, and neither the
// grid's red nor the drawing's black.
inline constexpr Rgb kTensionColour{0, 114, 178};
inline constexpr Rgb kCompressionColour{230, 159, 0};
inline constexpr Rgb kNoForceColour{150, 150, 150};

// Reads the model's scale and origin at every call, so an element added after a change of
// scale is drawn at the new scale while the rest of the drawing stays as it was. Draws only:
// the model is never changed here.
class Canvas {
public:
    Canvas(const Model& model, DrawingSurface& surface);

    // The window the grid is drawn for; until told, a window of no size.
    void SetWindowMetrics(const WindowMetrics& metrics) { metrics_ = metrics; }
    const WindowMetrics& windowMetrics() const { return metrics_; }
    const DrawingSurface& surface() const { return surface_; }

    // The members' forces to show at the next redraw: each solved member coloured by its sign
    // and labelled "lblMember" + number with its force, and a legend; nullptr shows none. The
    // results must outlive the redraws that use them.
    void ShowMemberForces(const Table<MemberResult>* forces) { forces_ = forces; }
    bool showsMemberForces() const { return forces_ != nullptr; }

    // Model units (y up) to canvas twips (y down), and back.
    CanvasPoint ToCanvas(double x, double y) const;
    Point ToModel(double x, double y) const;

    // A circle of 50 twips and the label "lblNode" + text below its centre.
    void DrawNode(double x, double y, const std::string& text);
    void DrawMemberLine(const Point& end1, const Point& end2);
    // The member in the colour of its force, with the force at its middle.
    void DrawMemberForce(int number, const Member& member, const MemberResult& result);
    // An arrow one model unit long from the point, with the label "lblForce" + index.
    void DrawForceArrow(double x, double y, const std::string& text, double angle,
                        std::int16_t index);
    // As a force arrow, labelled "lblSupportForce" + index; at angle 0 the label drops 90 twips
    // below the shaft.
    void DrawReactionArrow(double x, double y, const std::string& text, double angle,
                           std::int16_t index);

    void RemoveAllLabels();
    // Wipes the lines and circles; labels stay.
    void Clear();

    // The red axis, origin mark and grid from the origin at (x0, y0) twips.
    void DrawGrid(double x0, double y0);
    // Clears, then draws grid, nodes, members, forces and reactions in that order, and the
    // legend when member forces are shown. The labels it creates must not exist yet.
    void Redraw();

private:
    enum class ArrowKind { Force, Reaction };
    void DrawArrow(ArrowKind kind, double x, double y, const std::string& text, double angle,
                   std::int16_t index);
    void DrawLegend();
    // The node's circle and label, its circle already known to the label placer.
    void DrawKnownNode(CanvasPoint centre, const std::string& text);
    // Whether a point in twips is on the window, or near enough to matter.
    bool OnWindow(double x, double y) const;
    // Whether a line from a to b, or a shape around it, can reach the window.
    bool Drawable(CanvasPoint a, CanvasPoint b) const;
    // Creates the label where the placer finds it room.
    void PlaceLabel(const std::string& name, double left, double top, const std::string& caption);

    const Model& model_;
    DrawingSurface& surface_;
    WindowMetrics metrics_;
    const Table<MemberResult>* forces_ = nullptr;
    LabelPlacer placer_;
};

} // namespace quervale
