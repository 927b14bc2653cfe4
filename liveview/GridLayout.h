// The twelve layouts of the live-view grid as plain geometry: which cells a
// layout shows, where, and which stream each of them plays. No widgets.
#pragma once

#include <QRect>
#include <QVector>

struct CellPlacement
{
    int index = 0; // cell index 0..63
    QRect rect;    // in grid coordinates
};

class GridLayout
{
public:
    static constexpr int kCellCount = 64;

    // 1, 4, 6, 8, 9, 10, 13, 16, 25, 36, 49 or 64.
    static bool isLayout(int count);
    static const QVector<int> &layouts();

    // Placements of a layout over a grid of width x height pixels. Layout 1
    // places only the selected cell; other layouts place cells 0..count-1.
    // Empty for a count that is not a layout.
    static QVector<CellPlacement> placements(int count, int selectedIndex, int width, int height);

    // The stream a cell of a layout plays: 1 (sub) when the layout has more
    // than four cells, except cell 0 of layouts 6 and 8; else 0 (main).
    static int streamFor(int count, int index);
};
