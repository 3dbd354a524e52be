// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's counts, its extent and the lines that are left out because no window shows them.
#include "canvas/Canvas.h"
#include "canvas/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace quervale {
namespace {

struct GridCase {
    const char* what;
    double h;  // the drawing's height
    double xb; // the drawing's width, the grid's right limit
    double x0;
    double y0;
    int scale;
    std::size_t columns;
    double firstColumnX;
    double lastColumnX;
    std::size_t rows;
    double firstRowY;
    double lastRowY;
    double rowEnd; // every row runs from x0 to here
};

void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.what;
}

class CanvasGrid : public ::testing::TestWithParam<GridCase> {};

// After the axis and the origin mark come the columns, left to right, then the rows, upward.
TEST_P(CanvasGrid, DrawsTheAxisTheMarkAndTheVisibleLinesOfTheGrid) {
    const GridCase& c = GetParam();
    Model model;
    ASSERT_TRUE(model.view.SetScaleText(std::to_string(c.scale)));
    RecordingSurface surface;
    Canvas canvas(model, surface);
    // A window's output box covers the right-hand part, which the grid runs on under.
    canvas.SetArea({c.xb, c.h, c.xb - 3300, 0});
    canvas.DrawGrid(c.x0, c.y0);

    const auto& shapes = surface.shapes();
    ASSERT_EQ(shapes.size(), 2 + c.columns + c.rows);
    auto axis = std::get<RecordingSurface::Line>(shapes[0]);
    EXPECT_EQ(axis.x1, c.x0);
    EXPECT_EQ(axis.y1, c.y0);
    EXPECT_EQ(axis.x2, c.x0);
    EXPECT_EQ(axis.y2, c.y0 - c.h);
    auto mark = std::get<RecordingSurface::Circle>(shapes[1]);
    EXPECT_EQ(mark.cx, c.x0);
    EXPECT_EQ(mark.cy, c.y0);
    EXPECT_EQ(mark.r, 200);
    EXPECT_EQ(mark.color, kRed);

    auto line = [&](std::size_t i) { return std::get<RecordingSurface::Line>(shapes[2 + i]); };
    for (std::size_t i = 0; i < c.columns; ++i) {
        auto column = line(i);
        ASSERT_EQ(column.x1, column.x2) << "column " << i;
        EXPECT_EQ(column.y1, c.y0);
        EXPECT_EQ(column.y2, c.y0 - c.h);
        EXPECT_EQ(column.color, kRed);
        if (i > 0) {
            EXPECT_EQ(column.x1, line(i - 1).x1 + c.scale);
        }
    }
    if (c.columns > 0) {
        EXPECT_EQ(line(0).x1, c.firstColumnX);
        EXPECT_EQ(line(c.columns - 1).x1, c.lastColumnX);
    }
    for (std::size_t i = 0; i < c.rows; ++i) {
        auto row = line(c.columns + i);
        ASSERT_EQ(row.y1, row.y2) << "row " << i;
        EXPECT_EQ(row.x1, c.x0);
        EXPECT_EQ(row.x2, c.rowEnd);
        EXPECT_EQ(row.color, kRed);
        if (i > 0) {
            EXPECT_EQ(row.y1, line(c.columns + i - 1).y1 - c.scale);
        }
    }
    if (c.rows > 0) {
        EXPECT_EQ(line(c.columns).y1, c.firstRowY);
        EXPECT_EQ(line(c.columns + c.rows - 1).y1, c.lastRowY);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , CanvasGrid,
    ::testing::Values(
        // Ten columns up to the limit; of the ten rows up by the drawing's height, the three
        // above the top edge are not drawn.
        GridCase{"ten_steps_to_the_limit", 9000, 10000, 1000, 6000, 1000, 10, 1000, 10000, 7, 6000,
                 0, 10000},
        GridCase{"quotient_truncated", 9000, 2999, 1000, 6000, 1000, 2, 1000, 2000, 7, 6000, 0,
                 2000},
        GridCase{"difference_rounded_first", 9000, 2999.5, 1000, 6000, 1000, 3, 1000, 3000, 7, 6000,
                 0, 3000},
        GridCase{"origin_right_of_the_limit_by_less_than_a_step", 9000, 10000, 10500, 6000, 1000, 1,
                 10500, 10500, 7, 6000, 0, 10500},
        GridCase{"origin_right_of_the_limit_by_more_than_a_step", 9000, 10000, 12500, 6000, 1000, 0,
                 0, 0, 7, 6000, 0, 10500},
        // Only the top edge's row can be seen; the columns run up from it.
        GridCase{"no_origin_set", 9000, 10000, 0, 0, 1000, 11, 0, 10000, 1, 0, 0, 10000},
        // Counts beyond 32767 are neither wrapped nor cut short of the limit.
        GridCase{"scale_of_one_twip_on_a_wide_window", 16200, 100000, 1000, 15000, 1, 99001, 1000,
                 100000, 15001, 15000, 0, 100000},
        // An origin from a file, far off the drawing: only what lies on it is drawn.
        GridCase{"origin_far_left", 9000, 10000, -1e9, 6000, 1000, 11, 0, 10000, 7, 6000, 0, 10000},
        GridCase{"origin_far_above", 9000, 10000, 1000, -1e12, 1000, 0, 0, 0, 0, 0, 0, 0},
        GridCase{"origin_far_below", 9000, 10000, 1000, 1e12, 1000, 0, 0, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace quervale
