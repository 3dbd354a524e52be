// SPDX-License-Identifier: GPL-3.0-or-later
// The model drawn to scale: element drawing with named labels, the grid and the full redraw.
#pragma once

#include "canvas/DrawingArea.h"
#include "canvas/DrawingSurface.h"
#include "canvas/ElementGeometry.h"
#include "canvas/LabelPlacer.h"
#include "model/Model.h"
#include "model/Table.h"
#include "solver/SolveResult.h"

#include <string>

namespace quervale {

// The colours of solved members: a pair that colour-blind eyes tell apart, and neither the
// grid's red nor the drawing's black.
inline constexpr Rgb kTensionColour{0, 114, 178};
inline constexpr Rgb kCompressionColour{230, 159, 0};
inline constexpr Rgb kNoForceColour{150, 150, 150};
// The ring round a load or a support that stands where no node is.
inline constexpr Rgb kOrphanColour{213, 94, 0};

// Reads the model's scale and origin at every call, so an element added after a change of
// scale is drawn at the new scale while the rest of the drawing stays as it was. Draws only:
// the model is never changed here. Each element is drawn with the shapes of ElementGeometry
// and labelled with its caption from Captions, under the name "lblNode", "lblMember",
// "lblForce" or "lblSupportForce" and its number (a reaction's counts the supports' reactions
// before it, V before H).
class Canvas {
public:
    Canvas(const Model& model, DrawingSurface& surface);

    // The rectangle the drawing is made for; until told, one of no size.
    void SetArea(const DrawingArea& area) { area_ = area; }
    const DrawingArea& area() const { return area_; }
    const Model& model() const { return model_; }
    const DrawingSurface& surface() const { return surface_; }

    // The members' forces to show at the next redraw: each solved member coloured by its sign
    // and labelled with its force, and a legend; nullptr shows none. The results must outlive
    // the redraws that use them.
    void ShowMemberForces(const Table<MemberResult>* forces) { forces_ = forces; }
    const Table<MemberResult>* memberForces() const { return forces_; }
    bool showsMemberForces() const { return forces_ != nullptr; }

    // Model units (y up) to canvas twips (y down), and back.
    CanvasPoint ToCanvas(double x, double y) const;
    Point ToModel(double x, double y) const;
    CanvasMapping mapping() const { return CanvasMapping(model_.view); }

    // The element of this number as the model has it now, over what is drawn.
    void DrawNode(int number);
    void DrawMember(int number);
    void DrawForce(int number);
    // The support's reaction arrows.
    void DrawSupport(int number);

    void RemoveAllLabels();
    // Wipes the lines and circles; labels stay.
    void Clear();

    // The red axis, origin mark and grid from the origin at (x0, y0) twips.
    void DrawGrid(double x0, double y0);
    // Clears, then draws grid, nodes, members, forces and reactions in that order, and the
    // legend when member forces are shown. The labels it creates must not exist yet.
    void Redraw();

private:
    void DrawLegend();
    // Tells the label placer of a node's circle, where the drawing shows it.
    void KnowNode(const CanvasMapping& at, const Point& node);
    // The node's circle and label, its circle already known to the label placer.
    void DrawKnownNode(int number);
    void DrawMemberWith(int number, const Table<MemberResult>* shown);
    // The support's arrows, its first label numbered `label`.
    void DrawReactions(int number, int label);
    void DrawLine(const CanvasMapping& at, const ShapeLine& line, Rgb colour);
    void DrawArrow(const CanvasMapping& at, const ArrowShape& arrow);
    // The ring round a load's or a support's point when no node stands there.
    void MarkOrphan(const CanvasMapping& at, const Point& point);
    // Whether a point in twips is on the drawing, or near enough to matter.
    bool OnDrawing(CanvasPoint point) const;
    // Whether a line from a to b, or a shape around it, can reach the drawing.
    bool Drawable(CanvasPoint a, CanvasPoint b) const;
    // Creates the label where the placer finds it room.
    void PlaceLabel(const std::string& name, const LabelBox& wanted, const std::string& caption);

    const Model& model_;
    DrawingSurface& surface_;
    DrawingArea area_;
    const Table<MemberResult>* forces_ = nullptr;
    LabelPlacer placer_;
};

} // namespace quervale
