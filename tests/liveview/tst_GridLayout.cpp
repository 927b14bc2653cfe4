// The grid's twelve layouts as geometry, and the stream a cell plays.
#include "liveview/GridLayout.h"

#include <QtTest>

// Tests only GridLayout's static functions: the cell rectangles of each layout, that every layout
// tiles without overlap, and which stream a cell gets. No widget is built.
class tst_GridLayout : public QObject
{
    Q_OBJECT
private slots:
    void cellRects_data();
    void cellRects();
    void layoutsTileWithoutOverlap_data();
    void layoutsTileWithoutOverlap();
    void streamChoice_data();
    void streamChoice();
    void unknownCountPlacesNothing();
};

// Every expected rect below fits (col*W/n + 1, row*H/n + 1, span*W/n - 2, span*H/n - 2) with
// integer division, where n is the layout's columns or rows; for 4 cells at 800x600, cell 3 is
// (400+1, 300+1, 400-2, 300-2).
void tst_GridLayout::cellRects_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("rect");

    // Layout 1 places only the selected index, 5 here, and gives it the whole 800x600 less a
    // 1-pixel border on each side.
    QTest::newRow("1: the selected cell fills the grid")
            << 1 << 800 << 600 << 5 << 5 << QRect(1, 1, 798, 598);
    QTest::newRow("4: first") << 4 << 800 << 600 << 0 << 0 << QRect(1, 1, 398, 298);
    QTest::newRow("4: last") << 4 << 800 << 600 << 0 << 3 << QRect(401, 301, 398, 298);
    // 801/2 truncates to 400, so cell 1 starts at 401 and is 398 wide, exactly as at 800, and the
    // last pixel column stays unused.
    QTest::newRow("4: odd width truncates") << 4 << 801 << 600 << 0 << 1 << QRect(401, 1, 398, 298);
    // A 3x3 grid in which cell 0 spans two units: its width is 2*800/3 = 533 less 2, giving 531,
    // and the right column starts at 1600/3 = 533 plus 1, giving 534, with width 266 less 2,
    // giving 264.
    QTest::newRow("6: big cell 2x2") << 6 << 800 << 600 << 0 << 0 << QRect(1, 1, 531, 398);
    QTest::newRow("6: right column") << 6 << 800 << 600 << 0 << 1 << QRect(534, 1, 264, 198);
    QTest::newRow("6: bottom right") << 6 << 800 << 600 << 0 << 5 << QRect(534, 401, 264, 198);
    // A 4x4 grid of 200x150 units. The 3x3 cell 0 is 600-2 by 450-2. Cells 1 to 3 run down the
    // right column and 4 to 7 along the bottom row, as the next rows expect.
    QTest::newRow("8: big cell 3x3") << 8 << 800 << 600 << 0 << 0 << QRect(1, 1, 598, 448);
    QTest::newRow("8: right column end") << 8 << 800 << 600 << 0 << 3 << QRect(601, 301, 198, 148);
    QTest::newRow("8: bottom row end") << 8 << 800 << 600 << 0 << 7 << QRect(601, 451, 198, 148);
    QTest::newRow("9: centre") << 9 << 800 << 600 << 0 << 4 << QRect(267, 201, 264, 198);
    // Three rows of 200 on four columns of 200. Cells 0 and 1 take two columns each on the top
    // row, and cells 2 to 9 fill the two rows below, four each.
    QTest::newRow("10: wide left") << 10 << 800 << 600 << 0 << 0 << QRect(1, 1, 398, 198);
    QTest::newRow("10: wide right") << 10 << 800 << 600 << 0 << 1 << QRect(401, 1, 398, 198);
    QTest::newRow("10: second row start") << 10 << 800 << 600 << 0 << 2 << QRect(1, 201, 198, 198);
    QTest::newRow("10: last") << 10 << 800 << 600 << 0 << 9 << QRect(601, 401, 198, 198);
    // Same 200x150 units as layout 8, with a 2x2 centre cell 5 at (200, 150). The order is 0 to 3
    // on top, then 4, 5 and 6 across the centre, then 7 and 8 beside its lower half, then 9 to 12
    // on the bottom.
    QTest::newRow("13: top row end") << 13 << 800 << 600 << 0 << 3 << QRect(601, 1, 198, 148);
    QTest::newRow("13: left of centre") << 13 << 800 << 600 << 0 << 4 << QRect(1, 151, 198, 148);
    QTest::newRow("13: centre 2x2") << 13 << 800 << 600 << 0 << 5 << QRect(201, 151, 398, 298);
    QTest::newRow("13: right of centre") << 13 << 800 << 600 << 0 << 6 << QRect(601, 151, 198, 148);
    QTest::newRow("13: left, row 2") << 13 << 800 << 600 << 0 << 7 << QRect(1, 301, 198, 148);
    QTest::newRow("13: right, row 2") << 13 << 800 << 600 << 0 << 8 << QRect(601, 301, 198, 148);
    QTest::newRow("13: last") << 13 << 800 << 600 << 0 << 12 << QRect(601, 451, 198, 148);
    QTest::newRow("16: last") << 16 << 800 << 600 << 0 << 15 << QRect(601, 451, 198, 148);
    QTest::newRow("25: second row") << 25 << 800 << 600 << 0 << 6 << QRect(161, 121, 158, 118);
    QTest::newRow("25: last") << 25 << 800 << 600 << 0 << 24 << QRect(641, 481, 158, 118);
    // Here 800/6 is 133, but the origin uses 5*800/6 = 666 truncated, plus 1, giving 667. Column
    // starts are therefore 133 or 134 apart, while every width stays 131.
    QTest::newRow("36: last") << 36 << 800 << 600 << 0 << 35 << QRect(667, 501, 131, 98);
    QTest::newRow("49: last") << 49 << 800 << 600 << 0 << 48 << QRect(686, 515, 112, 83);
    QTest::newRow("64: last") << 64 << 800 << 600 << 0 << 63 << QRect(701, 526, 98, 73);
}

// Searches the whole list for the wanted index, so the check does not depend on the order of
// placements. found makes an unplaced cell fail instead of passing with no comparison.
void tst_GridLayout::cellRects()
{
    QFETCH(int, count);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, selected);
    QFETCH(int, cell);
    QFETCH(QRect, rect);
    const QVector<CellPlacement> placements
            = GridLayout::placements(count, selected, width, height);
    bool found = false;
    for (const CellPlacement &p : placements) {
        if (p.index == cell) {
            QCOMPARE(p.rect, rect);
            found = true;
        }
    }
    QVERIFY(found);
}

// One row for each count that layouts() reports: once at an even size, and once at 1357x763, where
// most of the divisions leave remainders.
void tst_GridLayout::layoutsTileWithoutOverlap_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    for (int count : GridLayout::layouts()) {
        QTest::addRow("%d at 800x600", count) << count << QSize(800, 600);
        QTest::addRow("%d at 1357x763", count) << count << QSize(1357, 763);
    }
}

void tst_GridLayout::layoutsTileWithoutOverlap()
{
    QFETCH(int, count);
    QFETCH(QSize, size);
    // Selected index 0, so layout 1 places cell 0 alone.
    const QVector<CellPlacement> placements
            = GridLayout::placements(count, 0, size.width(), size.height());
    QCOMPARE(placements.size(), count);
    const QRect grid(QPoint(0, 0), size);
    QSet<int> indexes;
    qint64 area = 0;
    for (int i = 0; i < placements.size(); ++i) {
        const CellPlacement &p = placements.at(i);
        indexes.insert(p.index);
        // QRect::contains with a rect asks for full containment, so a cell reaching past the width
        // or height fails here.
        QVERIFY2(grid.contains(p.rect),
                 qPrintable(QStringLiteral("cell %1 leaves the grid").arg(p.index)));
        QVERIFY(p.rect.width() > 0 && p.rect.height() > 0);
        // Widened to 64 bits before multiplying. The sum must exceed 80 % of the grid; for 64
        // cells at 800x600 it is 64*98*73 = 457856 against 384000.
        area += qint64(p.rect.width()) * p.rect.height();
        // Compares each cell with every later one, so 64 cells make 2016 comparisons.
        for (int j = i + 1; j < placements.size(); ++j)
            QVERIFY2(!p.rect.intersects(placements.at(j).rect),
                     qPrintable(QStringLiteral("cells %1 and %2 overlap")
                                        .arg(p.index)
                                        .arg(placements.at(j).index)));
    }
    // Indexes that are distinct, as many as count, and topped by count-1 rule out both duplicates
    // and indexes beyond the layout.
    QCOMPARE(indexes.size(), count);
    QCOMPARE(*std::max_element(indexes.begin(), indexes.end()), count - 1);
    // The cells cover the grid but for the 2-pixel gaps.
    QVERIFY(area > qint64(size.width()) * size.height() * 8 / 10);
}

// Stream 0 is main and 1 is sub. Layout 1 and every cell of layout 4 get 0, layouts 6 and 8 give 0
// only to cell 0, and the larger counts listed here get 1.
void tst_GridLayout::streamChoice_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("stream");
    QTest::newRow("1") << 1 << 0 << 0;
    QTest::newRow("4, any cell") << 4 << 3 << 0;
    QTest::newRow("6, cell 0") << 6 << 0 << 0;
    QTest::newRow("6, cell 1") << 6 << 1 << 1;
    QTest::newRow("8, cell 0") << 8 << 0 << 0;
    QTest::newRow("8, cell 7") << 8 << 7 << 1;
    // From 9 cells up, even cell 0 gets the sub stream.
    QTest::newRow("9, cell 0") << 9 << 0 << 1;
    QTest::newRow("10, cell 0") << 10 << 0 << 1;
    QTest::newRow("13, centre") << 13 << 5 << 1;
    QTest::newRow("16, cell 0") << 16 << 0 << 1;
    QTest::newRow("64, cell 63") << 64 << 63 << 1;
    // A count with no layout does not fail; it gets 1.
    QTest::newRow("7 (no layout), cell 0") << 7 << 0 << 1;
}

void tst_GridLayout::streamChoice()
{
    QFETCH(int, count);
    QFETCH(int, cell);
    QFETCH(int, stream);
    QCOMPARE(GridLayout::streamFor(count, cell), stream);
}

void tst_GridLayout::unknownCountPlacesNothing()
{
    // Zero, a negative count, a count above the largest layout, and counts between layouts all
    // give an empty vector rather than a partial grid.
    for (int count : {0, 2, 7, 65, -1})
        QVERIFY(GridLayout::placements(count, 0, 800, 600).isEmpty());
}

// No QApplication is created, since only value types such as QRect and QSize are used.
QTEST_APPLESS_MAIN(tst_GridLayout)
#include "tst_GridLayout.moc"
