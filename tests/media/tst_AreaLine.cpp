/*
 * Table-driven Qt tests for the polygon area editor and the direction line. Each row plays a
 * script of simulated presses, then compares the corners, the completion flag or the drawn
 * strokes, all written as text. The helpers in the anonymous namespace turn "x,y" text into
 * points, and points or stroke lines back into space-separated text, so each expectation is one
 * string. An editor that was never enabled is checked beside an enabled one. The stroke colour
 * tells a finished drawing from one still being edited.
 */
#include "media/AreaEditor.h"
#include "media/DirectionLine.h"

#include <QtTest>

namespace {

// Expects exactly "x,y"; for example "100,10" gives QPoint(100, 10).
QPoint pointOf(const QString &text)
{
    const QStringList xy = text.split(',');
    return QPoint(xy.at(0).toInt(), xy.at(1).toInt());
}

// "L10,10 L100,10 R" -> left and right presses.
void play(AreaEditor &area, const QString &script)
{
    // Steps are split on spaces, with empty ones skipped. "R" is a right press; any other step is
    // a left press at the point after its first letter, so "L10,10" presses at (10,10).
    for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
        if (step == "R")
            area.rightPress();
        else
            area.leftPress(pointOf(step.mid(1)));
    }
}

// Lists the corners in index order up to kMaxPoints and skips any slot equal to QPoint(), so unset
// slots do not appear; for the same reason no script places a corner at (0,0).
QString pointsOf(const AreaEditor &area)
{
    QStringList out;
    for (int i = 0; i < AreaEditor::kMaxPoints; ++i) {
        const QPoint p = area.point(i);
        if (p != QPoint())
            out << QString("%1,%2").arg(p.x()).arg(p.y());
    }
    return out.join(' ');
}

// Keeps the order in which the editor emitted the strokes, so each comparison also checks stroke
// order, not just the set of lines.
QString linesOf(const OverlayStrokes &strokes)
{
    QStringList out;
    for (const QLine &l : strokes.lines)
        out << QString("%1,%2-%3,%4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
    return out.join(' ');
}

} // namespace

class tst_AreaLine : public QObject
{
    Q_OBJECT

private slots:
    void areaCorners_data();
    void areaCorners();
    void segmentsCross_data();
    void segmentsCross();
    void areaStrokes_data();
    void areaStrokes();
    void areaDefaultAndClear();
    void storedDrawingsPutBack();
    void lineEditing();
    void lineStrokes_data();
    void lineStrokes();
};

// Rows exercise the crossing check. In "closing edge would cross", corner (100,100) would make the
// closing edge 100,100-10,10 cross edge 100,10-10,100 at (55,55), so it is refused. In the
// six-corner row, the edge 60,100-60,5 would cross the first edge at (60,10). After a right press
// with three corners, the later press at 10,100 is ignored; with two corners, the right press
// changes nothing.
void tst_AreaLine::areaCorners_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("complete");

    QTest::newRow("square accepted") << 4 << "L10,10 L100,10 L100,100 L10,100"
                                     << "10,10 100,10 100,100 10,100" << false;
    QTest::newRow("closing edge would cross: refused") << 4 << "L10,10 L100,10 L10,100 L100,100"
                                                       << "10,10 100,10 10,100" << false;
    QTest::newRow("new edge would cross the first: refused") << 4 << "L10,10 L100,10 L100,100 L50,1"
                                                             << "10,10 100,10 100,100" << false;
    QTest::newRow("refused corner, then a good one") << 4 << "L10,10 L100,10 L10,100 L100,100 L5,60"
                                                     << "10,10 100,10 10,100 5,60" << false;
    QTest::newRow("the first three are never checked") << 4 << "L10,10 L100,100 L100,10"
                                                       << "10,10 100,100 100,10" << false;
    QTest::newRow("point count bounds the corners") << 3 << "L10,10 L100,10 L100,100 L10,100"
                                                    << "10,10 100,10 100,100" << false;
    QTest::newRow("right click with three corners completes")
            << 6 << "L10,10 L100,10 L100,100 R L10,100"
            << "10,10 100,10 100,100" << true;
    QTest::newRow("right click with two corners does not") << 6 << "L10,10 L100,10 R L100,100"
                                                           << "10,10 100,10 100,100" << false;
    QTest::newRow("six corners, a later edge crossing an early one")
            << 6 << "L10,10 L100,10 L100,100 L60,100 L60,5"
            << "10,10 100,10 100,100 60,100" << false;
}

// The script runs twice: once on an enabled editor, and once on an editor that was never enabled,
// which must ignore every press and list no corners.
void tst_AreaLine::areaCorners()
{
    QFETCH(int, count);
    QFETCH(QString, script);
    QFETCH(QString, points);
    QFETCH(bool, complete);
    AreaEditor area;
    area.setPointCount(count);
    area.setEnabled(1);
    play(area, script);
    QCOMPARE(pointsOf(area), points);
    QCOMPARE(area.isComplete(), complete);

    AreaEditor off;
    off.setPointCount(count);
    play(off, script);
    QCOMPARE(pointsOf(off), QString());
}

// Only a strict crossing counts. Shared endpoints, a T touch and a collinear overlap all give
// false, and so do segments that would meet only if extended.
void tst_AreaLine::segmentsCross_data()
{
    QTest::addColumn<QLine>("a");
    QTest::addColumn<QLine>("b");
    QTest::addColumn<bool>("cross");
    QTest::newRow("x") << QLine(0, 0, 10, 10) << QLine(0, 10, 10, 0) << true;
    QTest::newRow("apart") << QLine(0, 0, 10, 0) << QLine(0, 5, 10, 5) << false;
    QTest::newRow("touching end") << QLine(0, 0, 10, 10) << QLine(10, 10, 20, 0) << false;
    QTest::newRow("T touch") << QLine(0, 0, 10, 0) << QLine(5, 0, 5, 10) << false;
    QTest::newRow("collinear overlap") << QLine(0, 0, 10, 0) << QLine(5, 0, 15, 0) << false;
    QTest::newRow("would meet when extended") << QLine(0, 0, 4, 4) << QLine(0, 10, 10, 0) << false;
}

// Both argument orders are compared, so the check must also be symmetric.
void tst_AreaLine::segmentsCross()
{
    QFETCH(QLine, a);
    QFETCH(QLine, b);
    QFETCH(bool, cross);
    QCOMPARE(AreaEditor::segmentsCross(a.p1(), a.p2(), b.p1(), b.p2()), cross);
    QCOMPARE(AreaEditor::segmentsCross(b.p1(), b.p2(), a.p1(), a.p2()), cross);
}

// "moving" is a point passed to track(), or empty for none. While corners are missing, the strokes
// run through the set corners to the mouse, and from three corners on the mouse also links back to
// the first corner. A finished area ignores the mouse and closes on itself, as in the row
// "completed with three of six", whose strokes end 100,100-10,10.
void tst_AreaLine::areaStrokes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("moving");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("done"); // orange, else yellow

    QTest::newRow("nothing set") << 4 << ""
                                 << ""
                                 << "" << false;
    QTest::newRow("one corner, following the mouse") << 4 << "L10,10"
                                                     << "50,60"
                                                     << "10,10-50,60" << false;
    QTest::newRow("two corners") << 4 << "L10,10 L100,10"
                                 << "50,60"
                                 << "10,10-100,10 100,10-50,60" << false;
    QTest::newRow("three corners: mouse closes back to the first")
            << 4 << "L10,10 L100,10 L100,100"
            << "50,60"
            << "10,10-100,10 100,10-100,100 100,100-50,60 50,60-10,10" << false;
    QTest::newRow("all four: closed loop")
            << 4 << "L10,10 L100,10 L100,100 L10,100"
            << "50,60"
            << "10,10-100,10 100,10-100,100 100,100-10,100 10,100-10,10" << true;
    QTest::newRow("completed with three of six")
            << 6 << "L10,10 L100,10 L100,100 R"
            << "50,60"
            << "10,10-100,10 100,10-100,100 100,100-10,10" << true;
}

// The strokes are read after the optional track(), so the mouse edge shows only while the drawing
// is unfinished.
void tst_AreaLine::areaStrokes()
{
    QFETCH(int, count);
    QFETCH(QString, script);
    QFETCH(QString, moving);
    QFETCH(QString, lines);
    QFETCH(bool, done);
    AreaEditor area;
    area.setPointCount(count);
    area.setEnabled(1);
    play(area, script);
    if (!moving.isEmpty())
        area.track(pointOf(moving));
    const OverlayStrokes strokes = area.strokes();
    QCOMPARE(linesOf(strokes), lines);
    QCOMPARE(strokes.colour, done ? AreaEditor::kDoneColour : AreaEditor::kEditingColour);
}

// For a 200 x 150 widget, the default corners sit one pixel inside each edge: x from 1 to 199, y
// from 1 to 149. clear() must drop the corners, the tracked mouse point and completion.
void tst_AreaLine::areaDefaultAndClear()
{
    AreaEditor area;
    area.setEnabled(1);
    area.setPointCount(4);
    area.setClosed(true);
    area.setDefault(QSize(200, 150));
    QCOMPARE(pointsOf(area), QString("1,1 199,1 199,149 1,149"));
    QCOMPARE(linesOf(area.strokes()), QString("1,1-199,1 199,1-199,149 199,149-1,149 1,149-1,1"));
    area.clear();
    QCOMPARE(pointsOf(area), QString());
    QCOMPARE(area.moving(), QPoint());
    QVERIFY(!area.isComplete());
}

// A stored area comes back finished (at most eight corners, up to the first
// unset one); a stored line takes both ends.
void tst_AreaLine::storedDrawingsPutBack()
{
    AreaEditor area;
    area.setEnabled(1);
    area.setPointCount(8);
    area.setPoints({{10, 10}, {50, 10}, {50, 40}});
    QVERIFY(area.isComplete());
    QCOMPARE(area.setCount(), 3);
    QVERIFY(!area.leftPress(QPoint(20, 30))); // finished: no more corners
    QVector<QPoint> many;
    for (int i = 1; i <= 10; ++i)
        many << QPoint(i, i);
    // Ten points are given; slot 7 holds the eighth, (8,8).
    area.setPoints(many);
    QCOMPARE(area.point(7), QPoint(8, 8));
    // The third point (0,0) counts as unset, so only two corners are taken and the area stays
    // unfinished.
    area.setPoints({{1, 1}, {2, 2}, {0, 0}, {4, 4}});
    QCOMPARE(area.setCount(), 2);
    QVERIFY(!area.isComplete());

    DirectionLine line;
    line.setEnabled(1);
    line.setPoints(QPoint(5, 1), QPoint(5, 90));
    QCOMPARE(line.start(), QPoint(5, 1));
    QCOMPARE(line.end(), QPoint(5, 90));
    QVERIFY(!line.leftPress(QPoint(9, 9))); // both ends set
}

// A line takes a start press, then an end press; later presses are refused. track() records the
// mouse only once a start exists.
void tst_AreaLine::lineEditing()
{
    DirectionLine line;
    QVERIFY(!line.leftPress(QPoint(10, 10))); // editing off
    line.setEnabled(1);
    line.track(QPoint(5, 5)); // no start yet: not tracked
    QCOMPARE(line.moving(), QPoint());
    QVERIFY(line.leftPress(QPoint(10, 10)));
    line.track(QPoint(40, 40));
    QCOMPARE(line.moving(), QPoint(40, 40));
    QVERIFY(line.leftPress(QPoint(50, 60)));
    QVERIFY(!line.leftPress(QPoint(70, 70)));
    QCOMPARE(line.start(), QPoint(10, 10));
    QCOMPARE(line.end(), QPoint(50, 60));
    // The default line is vertical through the middle: x = 200/2 = 100, from y 1 down to the full
    // height 150.
    line.setDefault(QSize(200, 150));
    QCOMPARE(line.start(), QPoint(100, 1));
    QCOMPARE(line.end(), QPoint(100, 150));
    line.clear();
    QCOMPARE(line.start(), QPoint());
    QCOMPARE(line.end(), QPoint());
}

void tst_AreaLine::lineStrokes_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");    // empty: not set
    QTest::addColumn<QString>("moving"); // empty: not set
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("done");

    // Widget 200 x 150: arrows at most 150/15 = 10 long.
    QTest::newRow("start only") << "100,20"
                                << ""
                                << "" << 0 << "" << false;
    // Each arrow has a shaft from the line's midpoint plus two head strokes. For 100,20-100,80 the
    // midpoint is 100,50: the left shaft is 100,50-90,50, and its head runs back to 94,52 and
    // 94,48. Direction 0 adds the mirrored right arrow; direction 1 keeps only the left one.
    QTest::newRow("both ways")
            << "100,20"
            << "100,80"
            << "" << 0
            << "100,20-100,80 100,50-90,50 90,50-94,52 90,50-94,48 100,50-110,50 110,50-106,48 "
               "110,50-106,52"
            << true;
    QTest::newRow("one way") << "100,20"
                             << "100,80"
                             << "" << 1 << "100,20-100,80 100,50-90,50 90,50-94,52 90,50-94,48"
                             << true;
    QTest::newRow("following the mouse")
            << "100,20"
            << ""
            << "100,80" << 1 << "100,20-100,80 100,50-90,50 90,50-94,52 90,50-94,48" << false;
    // The line is 12 long and a third of it is 4, which is under 10, so the shaft is 100,26-96,26
    // and the heads end at 98,27 and 98,25.
    QTest::newRow("short line: arrow a third of it")
            << "100,20"
            << "100,32"
            << "" << 1 << "100,20-100,32 100,26-96,26 96,26-98,27 96,26-98,25" << true;
    // From x = 2, a shaft of 10 would end at -8; it stops at the widget's edge, 0.
    QTest::newRow("arrow clamped to the widget")
            << "2,20"
            << "2,80"
            << "" << 1 << "2,20-2,80 2,50-0,50 0,50-4,52 0,50-4,48" << true;
}

// The presses follow a user's order: the start, then the optional mouse move, then the end. The
// colour is compared only when strokes are expected, since a line with only a start draws nothing.
void tst_AreaLine::lineStrokes()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, moving);
    QFETCH(int, direction);
    QFETCH(QString, lines);
    QFETCH(bool, done);
    DirectionLine line;
    line.setEnabled(1);
    line.setDirection(direction);
    line.leftPress(pointOf(start));
    if (!moving.isEmpty())
        line.track(pointOf(moving));
    if (!end.isEmpty())
        line.leftPress(pointOf(end));
    const OverlayStrokes strokes = line.strokes(QSize(200, 150));
    QCOMPARE(linesOf(strokes), lines);
    if (!lines.isEmpty())
        QCOMPARE(strokes.colour, done ? AreaEditor::kDoneColour : AreaEditor::kEditingColour);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tst_AreaLine)
#include "tst_AreaLine.moc"
