/*
 * Computes where each video cell sits for the supported cell counts. layoutOf describes a count as
 * spans on a unit grid, placements scales those spans to pixels, and streamFor picks stream 0 or 1
 * per cell. Counts outside layouts() give no placements.
 */
#include "liveview/GridLayout.h"

#include <cmath>

namespace {

// Position and size of one cell, in grid units.
struct UnitCell
{
    int column;
    int row;
    int columnSpan;
    int rowSpan;
};

struct Layout
{
    int columns;
    int rows;
    QVector<UnitCell> cells;
};

// firstRow lets a layout append plain rows under its own custom top rows.
QVector<UnitCell> rowByRow(int columns, int rows, int firstRow = 0)
{
    QVector<UnitCell> cells;
    for (int r = firstRow; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.append({c, r, 1, 1});
    return cells;
}

Layout layoutOf(int count)
{
    switch (count) {
    case 1:
        return {1, 1, {{0, 0, 1, 1}}};
    case 4:
        return {2, 2, rowByRow(2, 2)};
    // One 2x2 cell at top-left, with five single cells down the right column and along the bottom
    // row.
    case 6:
        return {3,
                3,
                {{0, 0, 2, 2},
                 {2, 0, 1, 1},
                 {2, 1, 1, 1},
                 {0, 2, 1, 1},
                 {1, 2, 1, 1},
                 {2, 2, 1, 1}}};
    case 8:
        return {4,
                4,
                {{0, 0, 3, 3},
                 {3, 0, 1, 1},
                 {3, 1, 1, 1},
                 {3, 2, 1, 1},
                 {0, 3, 1, 1},
                 {1, 3, 1, 1},
                 {2, 3, 1, 1},
                 {3, 3, 1, 1}}};
    case 9:
        return {3, 3, rowByRow(3, 3)};
    // Two cells each cover half of the top row, then eight single cells fill rows 1 and 2.
    case 10: {
        QVector<UnitCell> cells{{0, 0, 2, 1}, {2, 0, 2, 1}};
        cells += rowByRow(4, 3, 1);
        return {4, 3, cells};
    }
    // A full top row of four, a 2x2 centre with a single on each side in rows 1 and 2, and a full
    // bottom row: 4 + 5 + 4 = 13.
    case 13: {
        QVector<UnitCell> cells = rowByRow(4, 1);
        cells += {{0, 1, 1, 1}, {1, 1, 2, 2}, {3, 1, 1, 1}, {0, 2, 1, 1}, {3, 2, 1, 1}};
        for (int c = 0; c < 4; ++c)
            cells.append({c, 3, 1, 1});
        return {4, 4, cells};
    }
    case 16:
    case 25:
    case 36:
    case 49:
    case 64: {
        // Rounding keeps a square root that comes back just under a whole number, such as 3.9999
        // for 16, from truncating to 3.
        const int n = static_cast<int>(std::lround(std::sqrt(double(count))));
        return {n, n, rowByRow(n, n)};
    }
    default:
        return {0, 0, {}};
    }
}

// Single-precision units, truncated toward zero, as the cells have always
// been placed: neighbours about 2 pixels apart, outer cells 1 pixel inside.
QRect unitRect(const UnitCell &cell, float unitWidth, float unitHeight)
{
    // For example, a width of 800 with 4 columns gives a unit of 200, so column 1 has left 201 and
    // width 198.
    const int left = static_cast<int>(float(cell.column) * unitWidth + 1.0f);
    const int top = static_cast<int>(float(cell.row) * unitHeight + 1.0f);
    const int width = static_cast<int>(float(cell.columnSpan) * unitWidth - 2.0f);
    const int height = static_cast<int>(float(cell.rowSpan) * unitHeight - 2.0f);
    return QRect(left, top, width, height);
}

} // namespace

const QVector<int> &GridLayout::layouts()
{
    static const QVector<int> all{1, 4, 6, 8, 9, 10, 13, 16, 25, 36, 49, 64};
    return all;
}

bool GridLayout::isLayout(int count)
{
    return layouts().contains(count);
}

QVector<CellPlacement> GridLayout::placements(int count, int selectedIndex, int width, int height)
{
    QVector<CellPlacement> result;
    const Layout layout = layoutOf(count);
    if (layout.cells.isEmpty())
        return result;
    const float unitWidth = float(width) / float(layout.columns);
    const float unitHeight = float(height) / float(layout.rows);
    for (int i = 0; i < layout.cells.size(); ++i) {
        // In the one-cell layout, the selected cell's index is kept so that cell fills the whole
        // area.
        const int index = count == 1 ? selectedIndex : i;
        result.append({index, unitRect(layout.cells.at(i), unitWidth, unitHeight)});
    }
    return result;
}

int GridLayout::streamFor(int count, int index)
{
    // Layouts of up to 4 cells use stream 0 for every cell, as does the large first cell of the 6
    // and 8 layouts; every other cell uses stream 1.
    if (count <= 4)
        return 0;
    if ((count == 6 || count == 8) && index == 0)
        return 0;
    return 1;
}
