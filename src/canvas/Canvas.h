// SPDX-License-Identifier: GPL-3.0-or-later
// The model drawn to scale: element drawing with named labels, the grid and the full redraw.
#pragma once

#include "canvas/DrawingArea.h"
#include "canvas/DrawingSurface.h"
#include "canvas/ElementGeometry.h"
#include "canvas/LabelPlacer.h"
#include "model/Model.h"
#include "model/PointTable.h"
#include "model/Table.h"
#include "solver/SolveResult.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace quervale {

// The colours of solved members: a pair that colour-blind eyes tell apart, and neither the
// grid's red nor the drawing's black.
inline constexpr Rgb kTensionColour{0, 114, 178};
inline constexpr Rgb kCompressionColour{230, 159, 0};
inline constexpr Rgb kNoForceColour{150, 150, 150};
// The circles round the nodes a mechanism lets move.
inline constexpr Rgb kWarningColour{213, 94, 0};
// The ring round a load or a support that stands where no node is.
inline constexpr Rgb kOrphanColour{213, 94, 0};
// Results that no longer hold: members lighter than kNoForceColour, text dark enough to read.
inline constexpr Rgb kStaleLineColour{200, 200, 200};
inline constexpr Rgb kStaleTextColour{120, 120, 120};
inline constexpr const char* kStaleLegend = "Results out of date \u2014 press F6";

// Reads the model's scale and origin at every call, so an element added after a change of
// scale is drawn at the new scale while the rest of the drawing stays as it was. Draws only:
// the model is never changed here. Each element is drawn with the shapes of ElementGeometry
// and labelled with its caption from Captions, under the name "lblNode", "lblMember",
// "lblForce" or "lblSupportForce" and its number (a reaction's counts the supports' reactions
// before it, V before H). Labels never overlap one another nor leave the drawing: where they
// cannot all find room, a redraw places reactions first, then member forces, loads and node
// numbers, and leaves out those that find none.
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

    // The nodes a mechanism lets move, circled in the warning colour at the next redraw;
    // nullptr circles none. They must outlive the redraws that use them.
    void ShowMovingNodes(const std::vector<int>* nodes) { movingNodes_ = nodes; }
    const std::vector<int>* movingNodes() const { return movingNodes_; }
    // One way a mechanism moves: every member that moves is drawn again where the motion would
    // take it, dashed in the warning colour, at the next redraw; nullptr draws none. It must
    // outlive the redraws that use it.
    void ShowMechanismMode(const std::vector<NodeVelocity>* mode) { mode_ = mode; }
    const std::vector<NodeVelocity>* mechanismMode() const { return mode_; }

    // The displaced truss to draw at the next redraw over the undeformed one, dashed in
    // kDeformedColour at DeformedMagnification, with its magnification in the legend: each
    // member whose end nodes both have a displacement. nullptr, or a result without
    // displacements, draws none. The result must be of this truss and outlive the redraws.
    void ShowDeformedShape(const SolveResult* result) { deformed_ = result; }
    const SolveResult* deformedShape() const { return deformed_; }

    // Whether the forces and reactions shown were found for an earlier state of the truss: they
    // are drawn greyed, under a legend that says so, until a solve makes them current.
    void ShowResultsStale(bool stale) { stale_ = stale; }
    bool resultsStale() const { return stale_; }

    // Whether a redraw draws the grid, its axis and origin mark; a picture may leave them out.
    void ShowGrid(bool shown) { grid_ = shown; }

    // Model units (y up) to canvas twips (y down), and back.
    CanvasPoint ToCanvas(double x, double y) const;
    Point ToModel(double x, double y) const;
    CanvasMapping mapping() const { return CanvasMapping(model_.view); }

    // The element of this number as the model has it now, over what is drawn.
    void DrawNode(int number);
    void DrawMember(int number);
    void DrawForce(int number);
    // The support's symbol and reaction arrows.
    void DrawSupport(int number);

    void RemoveAllLabels();
    // Wipes the lines and circles; labels stay.
    void Clear();

    // The red axis, origin mark and grid from the origin at (x0, y0) twips.
    void DrawGrid(double x0, double y0);
    // Clears, then draws grid, nodes, members (one that carries nothing dashed), the deformed
    // shape, forces, supports, the circles round moving nodes and the moved outline, and the
    // legend when member forces or the deformed shape are shown, then labels them by
    // importance. The labels it creates must not exist yet.
    void Redraw();

private:
    void DrawLegend();
    // The legend of results out of date: their grey, and black for what no solve reached.
    void DrawStaleLegend();
    void DrawLegendRow(int row, Rgb colour, const std::string& caption);
    // Tells the label placer of a node's circle, where the drawing shows it.
    void KnowNode(const CanvasMapping& at, const Point& node);
    void DrawNodeCircle(int number);
    void LabelNode(int number);
    void DrawMemberLine(int number, const Table<MemberResult>* shown);
    void LabelMember(int number, const Table<MemberResult>* shown);
    void DrawForceArrow(int number);
    void LabelForce(int number);
    // The support's symbol, known to the label placer, and its arrows.
    void DrawSupportShapes(int number);
    // The support's reaction labels, the first numbered `label`.
    void LabelReactions(int number, int label);
    void DrawMovingNodes();
    // The members' displaced lines and the legend's row that says how much they are magnified.
    void DrawDeformedShape(bool belowForceLegend);
    void DrawMechanismMode();
    // Dashes along the line between two points in twips, as many as the drawing shows.
    void DrawDashes(CanvasPoint a, CanvasPoint b, Rgb colour);
    void DrawLine(const CanvasMapping& at, const ShapeLine& line, Rgb colour);
    void DrawArrow(const CanvasMapping& at, const ArrowShape& arrow);
    // The ring round a load's or a support's point when no node stands there.
    void MarkOrphan(const CanvasMapping& at, const Point& point);
    // Whether a point in twips is on the drawing, or near enough to matter.
    bool OnDrawing(CanvasPoint point) const;
    // Whether a line from a to b, or a shape around it, can reach the drawing.
    bool Drawable(CanvasPoint a, CanvasPoint b) const;
    // Creates the label at the first of the wanted places, or near the first, where the placer
    // finds it room; otherwise the label is left out.
    void PlaceLabel(const std::string& name, std::initializer_list<LabelBox> wanted,
                    const std::string& caption, Rgb colour = kBlack);
    // The colour of a result's label: greyed when the results are stale.
    Rgb ResultText() const { return stale_ ? kStaleTextColour : kBlack; }
    // The room labels keep inside; none for a drawing of no size.
    std::optional<LabelBox> Room() const;

    const Model& model_;
    DrawingSurface& surface_;
    DrawingArea area_;
    const Table<MemberResult>* forces_ = nullptr;
    const std::vector<int>* movingNodes_ = nullptr;
    const SolveResult* deformed_ = nullptr;
    const std::vector<NodeVelocity>* mode_ = nullptr;
    bool stale_ = false;
    bool grid_ = true;
    // The node points during a redraw, so that each load and support finds whether a node
    // stands at it without a scan of every node: a bridge loaded at each of its 16,000 nodes
    // would otherwise cost a quarter of a billion comparisons a zoom step.
    std::optional<PointTable> redrawPoints_;
    LabelPlacer placer_;
    std::vector<LabelBox> places_; // kept between labels, to save allocating
};

} // namespace quervale
