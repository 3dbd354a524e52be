// The model drawn to scale: element drawing with named labels, the grid and the full redraw.
#pragma once

#include "canvas/DrawingSurface.h"
#include "canvas/WindowLayout.h"
#include "model/Model.h"

#include <cstdint>
#include <string>

namespace quervale {

struct CanvasPoint {
    double x = 0;
    double y = 0;
};

// Reads the model's scale and origin at every call, so an element added after a change of
// scale is drawn at the new scale while the rest of the drawing stays as it was. Draws only:
// the model is never changed here.
class Canvas {
public:
    Canvas(const Model& model, DrawingSurface& surface);

    // The window the grid is drawn for; until told, a window of no size.
    void SetWindowMetrics(const WindowMetrics& metrics) { metrics_ = metrics; }
    const WindowMetrics& windowMetrics() const { return metrics_; }

    // Model units (y up) to canvas twips (y down).
    CanvasPoint ToCanvas(double x, double y) const;

    // A circle of 50 twips and the label "lblNode" + text below its centre.
    void DrawNode(double x, double y, const std::string& text);
    void DrawMemberLine(const Point& end1, const Point& end2);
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
    // Clears, then draws grid, nodes, members, forces and reactions in that order. The labels it
    // creates must not exist yet.
    void Redraw();

private:
    enum class ArrowKind { Force, Reaction };
    void DrawArrow(ArrowKind kind, double x, double y, const std::string& text, double angle,
                   std::int16_t index);

    const Model& model_;
    DrawingSurface& surface_;
    WindowMetrics metrics_;
};

} // namespace quervale
