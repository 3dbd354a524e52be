// SPDX-License-Identifier: GPL-3.0-or-later
// Selection, dragging, zoom and pan on the canvas, and the overlay that shows them.
#include "editing/CanvasMouse.h"

#include "canvas/Viewport.h"
#include "model/NumberText.h"
#include "results/ResultTables.h"

#include <cmath>
#include <vector>

namespace quervale {

namespace {

// How near, in twips, the pointer must be to an element to pick it: four pixels at 96 DPI.
constexpr double kPickTolerance = 60;
// A press that moves less than this is a click, not the start of a drag.
constexpr double kDragThreshold = 60;
// Each wheel notch scales the view by this factor: two notches in give 1.25 × 1.25 = 1.5625.
// ZoomOut divides by it, so ZoomIn followed by ZoomOut returns to the same scale.
constexpr double kZoomStep = 1.25;
// A highlighted node is ringed this far outside its circle.
constexpr double kHighlightGap = 80;

// Rounds to three decimals before formatting, so 1.23456 is shown as the text of 1.235.
std::string Coordinate(double value) {
    return GeneralNumberText(RoundToDecimals(value, 3));
}

} // namespace

// Registers Follow with the document and keeps the listener's id. The lambda captures this, so the
// destructor must remove the listener before the object goes.
CanvasMouse::CanvasMouse(Document& document, const Canvas& canvas, Placement& placement)
    : document_(document), canvas_(canvas), placement_(placement),
      listener_(document.AddListener([this](const Change& change) { Follow(change); })) {}

CanvasMouse::~CanvasMouse() {
    document_.RemoveListener(listener_);
}

// Element numbers move with most changes: a selection would then name another element.
void CanvasMouse::Follow(const Change& change) {
    // An added element leaves the numbers before it as they were; a moved node keeps its
    // number, and stays selected after its drag.
    if (ChangesTruss(change) && change.action != Action::Added && change.action != Action::Moved) {
        // Pressed and dragging state are cleared together, so the Release that ends an interrupted
        // press finds no node and moves nothing.
        selection_.reset();
        emphasis_.clear();
        pressedNode_.reset();
        dragging_ = false;
    }
}

// Any drag under way is abandoned first. The number must lie from 1 to the count of its kind: with
// 4 members, member 0 or 5 clears the selection instead.
void CanvasMouse::Select(const ElementRef& element) {
    pressedNode_.reset();
    dragging_ = false;
    if (element.number >= 1 && element.number <= document_.truss().countOf(element.kind))
        selection_ = element;
    else
        selection_.reset();
}

// The pointer is recorded for every button, so the overlay and PointerText follow it even while
// panning or placing.
void CanvasMouse::Press(MouseButton button, double x, double y, bool onLabel) {
    pointer_ = CanvasPoint{x, y};
    switch (button) {
    // The middle button returns before the placement check, so panning works while a placement is
    // armed.
    case MouseButton::Middle:
        panFrom_ = CanvasPoint{x, y};
        return;
    case MouseButton::Left:
    case MouseButton::Right:
    case MouseButton::Other:
        break;
    }
    // An armed placement takes the left, right and other buttons and leaves the selection as it
    // was; a press on a label is swallowed without placing.
    if (placement_.armed()) {
        if (!onLabel)
            placement_.Click(x, y);
        return;
    }
    // With nothing armed, only the left button selects; a right press keeps the selection for the
    // member's menu.
    if (button != MouseButton::Left)
        return;
    // A press on empty space picks nothing and so clears the selection.
    selection_ = ElementAt(canvas_, document_.truss(), x, y, kPickTolerance);
    pressedNode_.reset();
    dragging_ = false;
    // Only a node can be dragged. pressedAt_ keeps where the press began, for the drag threshold
    // in Move.
    if (selection_ && selection_->kind == ElementKind::Node) {
        pressedNode_ = selection_->number;
        pressedAt_ = {x, y};
    }
}

std::optional<int> CanvasMouse::MemberAt(double x, double y) const {
    std::optional<ElementRef> at = ElementAt(canvas_, document_.truss(), x, y, kPickTolerance);
    if (!at || at->kind != ElementKind::Member)
        return std::nullopt;
    return at->number;
}

// While panning, the view moves by the distance since the last position, which then becomes the
// new start. From (100, 100) to (130, 90): Pan(30, -10), then panFrom_ = (130, 90), so no movement
// is counted twice.
void CanvasMouse::Move(double x, double y) {
    pointer_ = CanvasPoint{x, y};
    if (panFrom_) {
        Pan(x - panFrom_->x, y - panFrom_->y);
        panFrom_ = CanvasPoint{x, y};
        return;
    }
    // Distance from the press: moving 36 across and 48 down gives hypot 60, which reaches the
    // threshold and starts the drag. Once set, dragging_ stays set until release, even if the
    // pointer comes back.
    if (pressedNode_ && std::hypot(x - pressedAt_.x, y - pressedAt_.y) >= kDragThreshold)
        dragging_ = true;
}

void CanvasMouse::Release(MouseButton button, double x, double y) {
    pointer_ = CanvasPoint{x, y};
    if (button == MouseButton::Middle) {
        panFrom_.reset();
        return;
    }
    // A right or other button release, or a left one with no node pressed, changes nothing.
    if (button != MouseButton::Left || !pressedNode_)
        return;
    // The press state is copied and cleared before the document is changed, so the press is over
    // whichever way Release ends.
    int node = *pressedNode_;
    bool dragged = dragging_;
    pressedNode_.reset();
    dragging_ = false;
    // The node goes to the point Placement's Snap gives, the same point the drag preview in
    // overlay() shows.
    Point to = placement_.Snap(x, y);
    // A click without a drag, or a drag ending at the node's own point, adds no step to the
    // history.
    if (dragged && !SamePoint(to, document_.truss().node(node).point()))
        document_.MoveNode(node, to);
}

// The factor is 1.25 to the power of notches: -1 notch gives 0.8, and fractional notches give
// fractional powers. The zoom is about the pointer, so the point under it stays put.
void CanvasMouse::Wheel(double x, double y, double notches) {
    ViewPlace zoomed = ZoomedAbout(document_.view(), std::pow(kZoomStep, notches), x, y);
    document_.SetView(zoomed.originX, zoomed.originY, zoomed.scale);
}

void CanvasMouse::ZoomAboutMiddle(double factor) {
    const DrawingArea& area = canvas_.area();
    // The middle is taken across the part of the area up to openRight, not across its whole width.
    ViewPlace zoomed = ZoomedAbout(document_.view(), factor, area.openRight / 2, area.height / 2);
    document_.SetView(zoomed.originX, zoomed.originY, zoomed.scale);
}

void CanvasMouse::ZoomIn() {
    ZoomAboutMiddle(kZoomStep);
}

void CanvasMouse::ZoomOut() {
    ZoomAboutMiddle(1 / kZoomStep);
}

void CanvasMouse::Pan(double dx, double dy) {
    ViewPlace panned = Panned(document_.view(), dx, dy);
    document_.SetView(panned.originX, panned.originY, panned.scale);
}

// The fit uses the model, the canvas's member forces and its area and surface, and is applied as
// one view change.
void CanvasMouse::Fit() {
    ViewPlace fitted =
        Fitted(document_.model(), canvas_.memberForces(), canvas_.area(), canvas_.surface());
    document_.SetView(fitted.originX, fitted.originY, fitted.scale);
}

// The selection is cleared before the removal.
std::optional<std::string> CanvasMouse::DeleteSelection() {
    if (!selection_)
        return std::nullopt;
    ElementRef element = *selection_;
    selection_.reset();
    std::string deleted =
        "Deleted " + std::string(KindName(element.kind)) + " " + GeneralNumberText(element.number);
    // A member, force or support is one removal, with nothing else taken with it.
    if (element.kind != ElementKind::Node) {
        document_.Remove(element.kind, element.number);
        return deleted;
    }
    // Removing a node also removes what is at it, and the counts come back for the message.
    Document::NodeRemoval removal = document_.RemoveNodeAndWhatIsAtIt(element.number);
    std::vector<std::string> went;
    // A zero count is left out, and every count except 1 takes a plural "s".
    auto count = [&](int n, const char* one) {
        if (n > 0)
            went.push_back(GeneralNumberText(n) + " " + one + (n == 1 ? "" : "s"));
    };
    count(removal.members, "member");
    count(removal.forces, "force");
    count(removal.supports, "support");
    // The first part is joined with " with ", the last with " and ", the others with ", ". Counts
    // 2, 1, 1 give "Deleted node 3 with 2 members, 1 force and 1 support"; with no members, forces
    // or supports, the text stays "Deleted node 3".
    for (std::size_t i = 0; i < went.size(); ++i)
        deleted += (i == 0 ? " with " : i + 1 == went.size() ? " and " : ", ") + went[i];
    return deleted;
}

// Over the shapes the element is drawn with: a node ringed, a member's line, every arrow whole.
void CanvasMouse::Highlight(Overlay& overlay, const ElementRef& element, Rgb colour) const {
    // The mapping is taken once, and all the lambdas below convert through it.
    const Truss& truss = document_.truss();
    CanvasMapping map = canvas_.mapping();
    auto line = [&](const ShapeLine& shape) {
        CanvasPoint a = map.ToCanvas(shape.from);
        CanvasPoint b = map.ToCanvas(shape.to);
        overlay.lines.push_back({a.x, a.y, b.x, b.y, colour});
    };
    auto arrow = [&](const ArrowShape& shape) {
        line(shape.shaft);
        for (const ShapeLine& barb : shape.barbs)
            line(barb);
    };
    switch (element.kind) {
    case ElementKind::Node: {
        ShapeCircle circle = NodeCircle(truss.node(element.number).point());
        CanvasPoint at = map.ToCanvas(circle.centre);
        // Only a node's ring is pushed out by kHighlightGap; a support's circles are traced at
        // their own radius.
        overlay.circles.push_back({at.x, at.y, circle.radius + kHighlightGap, colour});
        return;
    }
    case ElementKind::Member:
        line(MemberLine(truss.member(element.number)));
        return;
    case ElementKind::Force:
        arrow(ForceArrow(truss.force(element.number)));
        return;
    case ElementKind::Support: {
        const Support& support = truss.support(element.number);
        SupportSymbol symbol = SupportSymbolOf(support);
        for (const ShapeLine& one : symbol.lines)
            line(one);
        for (const ShapeCircle& circle : symbol.circles) {
            CanvasPoint at = map.ToCanvas(circle.centre);
            overlay.circles.push_back({at.x, at.y, circle.radius, colour});
        }
        // A support is highlighted together with the arrow of each of its reactions.
        for (Reaction reaction : ReactionsOf(support))
            arrow(ReactionArrow(support, reaction));
        return;
    }
    }
}

// Selection and emphasis are drawn whether or not the pointer is known; everything else needs a
// pointer position.
Overlay CanvasMouse::overlay() const {
    Overlay overlay;
    const Truss& truss = document_.truss();
    if (selection_)
        Highlight(overlay, *selection_, kSelectionColour);
    for (const ElementRef& element : emphasis_)
        Highlight(overlay, element, kSelectionColour);
    if (!pointer_)
        return overlay;
    if (placement_.armed()) {
        Point snapped = placement_.Snap(pointer_->x, pointer_->y);
        // FindNode gives 0 when no node is at the snapped point, and then nothing is ringed.
        if (int node = truss.FindNode(snapped); node != 0)
            Highlight(overlay, {ElementKind::Node, node}, kHoverColour);
        // While a member is being placed, the line runs from its first end to the raw pointer, not
        // to a snapped point.
        if (std::optional<Point> first = placement_.memberFirstEnd()) {
            CanvasPoint from = canvas_.ToCanvas(first->X, first->Y);
            overlay.lines.push_back({from.x, from.y, pointer_->x, pointer_->y, kHoverColour});
        }
    }
    // The drag preview appears only once the threshold has been passed.
    if (dragging_ && pressedNode_) {
        // The node at the grid point it would go to, with its members' lines.
        Point from = truss.node(*pressedNode_).point();
        Point to = placement_.Snap(pointer_->x, pointer_->y);
        CanvasMapping map = canvas_.mapping();
        ShapeCircle circle = NodeCircle(to);
        CanvasPoint at = map.ToCanvas(circle.centre);
        overlay.circles.push_back({at.x, at.y, circle.radius, kSelectionColour});
        // Each member is a copy, so the truss is untouched. Members are matched by an end at the
        // node's point, and only the matching end is moved.
        for (Member moved : truss.members()) {
            if (SamePoint(moved.End1, from))
                moved.End1 = to;
            else if (SamePoint(moved.End2, from))
                moved.End2 = to;
            else
                continue;
            ShapeLine line = MemberLine(moved);
            CanvasPoint a = map.ToCanvas(line.from);
            CanvasPoint b = map.ToCanvas(line.to);
            overlay.lines.push_back({a.x, a.y, b.x, b.y, kSelectionColour});
        }
    }
    return overlay;
}

// The text is empty until the first mouse event gives a pointer.
std::string CanvasMouse::PointerText() const {
    if (!pointer_)
        return "";
    // While a placement is armed, the co-ordinates shown are the snapped point a click would take,
    // not the raw position.
    Point at = placement_.armed() ? placement_.Snap(pointer_->x, pointer_->y)
                                  : canvas_.ToModel(pointer_->x, pointer_->y);
    std::string text = "x = " + Coordinate(at.X) + ", y = " + Coordinate(at.Y);
    // A node's displacement only from results that still describe the truss, and looked for
    // only then: picking costs a pass over the model.
    const SolveResult* results = document_.resultsCurrent() ? document_.results() : nullptr;
    if (placement_.armed() || results == nullptr || !results->displacementsFound)
        return text;
    const std::optional<ElementRef> over =
        ElementAt(canvas_, document_.truss(), pointer_->x, pointer_->y, kPickTolerance);
    // Results are looked up by element number, and a node whose displacement was not found shows
    // the co-ordinates alone.
    if (!over || over->kind != ElementKind::Node || !results->nodes[over->number].found)
        return text;
    const NodeResult& moved = results->nodes[over->number];
    return text + "; node " + std::to_string(over->number) + ": dx = " + DeformationText(moved.dx) +
           ", dy = " + DeformationText(moved.dy);
}

} // namespace quervale
