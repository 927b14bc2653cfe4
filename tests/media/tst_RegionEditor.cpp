/*
 * Feeds RegionEditor scripted mouse messages and region text, then checks the text it writes back,
 * the finished count, the current index and the outlines prepared for drawing. Every test uses a
 * 200 by 100 surface and a 400 by 200 frame, so each picture coordinate is twice the widget one.
 * Input only counts once a surface size is set and editing is switched on with 1. In the scripts
 * 513 presses, 512 moves and 514 releases, while 522 acts as the wheel and 675 as a leave, as the
 * row names show.
 */
#include "media/RegionEditor.h"

#include <QtTest>

namespace {

// "513:10,10 512:21,21 514:21,21" -> forwarded messages.
void play(RegionEditor &editor, const QString &script)
{
    // Each step must read message:x,y, or at() goes out of range; the middle argument is always 0.
    for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(':');
        const QStringList xy = parts.at(1).split(',');
        editor.onMouse(parts.at(0).toInt(),
                       0,
                       RegionEditor::packPosition(xy.at(0).toInt(), xy.at(1).toInt()));
    }
}

// The text holds one "x,y,w,h;" group per finished entry, in picture coordinates.
QByteArray textOf(const RegionEditor &editor, QSize frame)
{
    QByteArray text;
    editor.appendRegionsText(&text, frame);
    return text;
}

const QSize kSurface(200, 100);
const QSize kFrame(400, 200); // twice the surface: picture coordinates double

} // namespace

class tst_RegionEditor : public QObject
{
    Q_OBJECT

private slots:
    void mouse_data();
    void mouse();
    void editingSwitch();
    void ignoredWithoutSurfaceOrEditing();
    void setRegions_data();
    void setRegions();
    void textWaitsForFrame();
    void loadingTwiceCountsOnce();
    void dragPulledInsideForDrawing();
    void nullBuffers();
};

void tst_RegionEditor::mouse_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");

    const QString four = "513:10,10 512:30,30 514:30,30 513:40,10 512:60,30 514:60,30 "
                         "513:70,10 512:90,30 514:90,30 513:100,10 512:120,30 514:120,30";
    // 11 by 11 widget pixels is the smallest size kept: 10,10 to 21,21 doubles to x 20, y 20,
    // width 22, height 22, while a side of 10 drops the rectangle.
    QTest::newRow("11 x 11 is kept")
            << "513:10,10 512:21,21 514:21,21" << QByteArray("20,20,22,22;") << 1 << 1;
    QTest::newRow("10 x 10 is dropped")
            << "513:10,10 512:20,20 514:20,20" << QByteArray() << 0 << 0;
    QTest::newRow("11 x 10 is dropped")
            << "513:10,10 512:21,20 514:21,20" << QByteArray() << 0 << 0;
    // A drag from 60,60 back to 20,30 is stored as x 20..60 and y 30..60, which doubles to
    // 40,60,80,60.
    QTest::newRow("drag up-left is normalised")
            << "513:60,60 512:20,30 514:20,30" << QByteArray("40,60,80,60;") << 1 << 1;
    QTest::newRow("message variants plus 1024")
            << "1537:10,10 1536:50,50 1538:50,50" << QByteArray("20,20,80,80;") << 1 << 1;
    // The end point 300,150 is clamped to the surface, giving 150..200 by 50..100, which doubles
    // to 300,100,100,100.
    QTest::newRow("clamped to the surface")
            << "513:150,50 512:300,150 514:300,150" << QByteArray("300,100,100,100;") << 1 << 1;
    QTest::newRow("negative position clamps to 0")
            << "513:-5,-5 512:30,30 514:30,30" << QByteArray("0,0,60,60;") << 1 << 1;
    // A wheel or leave message ends the drag at its own position rather than at the last move: the
    // wheel at 60,60 makes the width 50 widget pixels, so 100.
    QTest::newRow("wheel ends a drag at its point")
            << "513:10,10 512:40,40 522:60,60" << QByteArray("20,20,100,100;") << 1 << 1;
    QTest::newRow("leave ends a drag")
            << "513:10,10 512:40,40 675:50,50" << QByteArray("20,20,80,80;") << 1 << 1;
    QTest::newRow("leave before any press does nothing") << "675:50,50" << QByteArray() << 0 << 0;
    QTest::newRow("release before any press does nothing") << "514:50,50" << QByteArray() << 0 << 0;
    QTest::newRow("click, then move and release draws from the click")
            << "513:10,10 514:10,10 512:50,50 514:50,50" << QByteArray("20,20,80,80;") << 1 << 1;
    QTest::newRow("click inside a finished rectangle removes it")
            << "513:10,10 512:50,50 514:50,50 513:20,20 514:20,20" << QByteArray() << 0 << 1;
    // The second drag spans 40..100 by 5..40, and its release at 40,40 lands inside the first
    // rectangle. That removes the first, so the new one is the only entry written and the index
    // becomes 0.
    QTest::newRow("release of a new one inside an old one removes the old")
            << "513:10,10 512:80,80 514:80,80 513:100,5 512:40,40 514:40,40"
            << QByteArray("80,10,120,70;") << 1 << 0;
    // The wheel at 120,60 ends the second drag, and the release at 110,40 inside that rectangle
    // removes it. Only the first rectangle remains, with count 1 and index 1.
    QTest::newRow("removing an unfinished rectangle keeps the count")
            << "513:10,10 512:50,50 514:50,50 513:100,30 522:120,60 514:110,40"
            << QByteArray("20,20,80,80;") << 1 << 1;
    // The four drags give 20 by 20 widget squares at x 10, 40, 70 and 100. A click at 45,15 falls
    // in the second square, which is freed and becomes the current index.
    QTest::newRow("four finished: click inside one frees its entry")
            << four + " 513:45,15 514:45,15" << QByteArray("20,20,40,40;140,20,40,40;200,20,40,40;")
            << 3 << 1;
    // A release alone at 45,15 also frees the second entry. The next drawing, 10,50 to 40,80 (60
    // by 60 once doubled), fills that entry, and the index then goes to 0.
    QTest::newRow("four finished: the freed entry is edited next")
            << four + " 514:45,15 513:10,50 512:40,80 514:40,80"
            << QByteArray("20,20,40,40;20,100,60,60;140,20,40,40;200,20,40,40;") << 4 << 0;
    // With four entries finished and nothing clicked inside them, a new drag of valid size (40 by
    // 15) is not stored.
    QTest::newRow("four finished: a click outside changes nothing")
            << four + " 514:150,80 513:150,80 512:190,95 514:190,95"
            << QByteArray("20,20,40,40;80,20,40,40;140,20,40,40;200,20,40,40;") << 4 << 0;
}

void tst_RegionEditor::mouse()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    QFETCH(int, index);
    RegionEditor editor;
    editor.setSurfaceSize(kSurface.width(), kSurface.height());
    QCOMPARE(editor.setEditing(1), 1);
    play(editor, script);
    QCOMPARE(textOf(editor, kFrame), text);
    QCOMPARE(editor.finishedCount(), count);
    QCOMPARE(editor.currentIndex(), index);
}

void tst_RegionEditor::editingSwitch()
{
    RegionEditor editor;
    editor.setSurfaceSize(200, 100);
    editor.setEditing(1);
    play(editor, "513:10,10 512:50,50 514:50,50");
    QCOMPARE(editor.setEditing(1), 1); // on while on: kept
    QCOMPARE(editor.finishedCount(), 1);
    QCOMPARE(editor.setEditing(2), 0); // other values mean off, and clear
    QCOMPARE(editor.finishedCount(), 0);
    QCOMPARE(textOf(editor, kFrame), QByteArray());
    QCOMPARE(editor.clear(), 0);
}

void tst_RegionEditor::ignoredWithoutSurfaceOrEditing()
{
    RegionEditor noSurface;
    noSurface.setEditing(1);
    play(noSurface, "513:10,10 512:50,50 514:50,50");
    QCOMPARE(noSurface.region(0).state, int(RegionEditor::Empty));

    RegionEditor off;
    off.setSurfaceSize(200, 100);
    play(off, "513:10,10 512:50,50 514:50,50");
    QCOMPARE(off.region(0).state, int(RegionEditor::Empty));
}

void tst_RegionEditor::setRegions_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("readBack");
    QTest::addColumn<QRect>("first"); // entry 0 in widget pixels

    // Loaded text is in picture coordinates: 10,20,100,50 becomes widget corners 5,10 and 55,35 by
    // halving x, y, x+w and y+h.
    QTest::newRow("one") << QByteArray("10,20,100,50;") << 1 << 0 << QByteArray("10,20,100,50;")
                         << QRect(QPoint(5, 10), QPoint(55, 35));
    QTest::newRow("count limits the groups")
            << QByteArray("10,20,100,50;200,100,40,40;0,0,20,20;") << 2 << 0
            << QByteArray("10,20,100,50;200,100,40,40;") << QRect(QPoint(5, 10), QPoint(55, 35));
    // A width of 10 picture pixels is 5 widget pixels, under the minimum, so the first group is
    // skipped. Entry 0 stays all zero, while the second group is still loaded and read back.
    QTest::newRow("small side skipped, position kept")
            << QByteArray("10,20,10,50;200,100,40,40;") << 2 << 0 << QByteArray("200,100,40,40;")
            << QRect(QPoint(0, 0), QPoint(0, 0));
    // Only seven characters of a number are read, so 123456789 becomes 1234567. Halved that is
    // 617283.5, rounded to 617284, which doubles back to 1234568. Loaded rectangles are not
    // clamped to the surface.
    QTest::newRow("long token cut to seven characters")
            << QByteArray("0,0,123456789,50;") << 1 << 0 << QByteArray("0,0,1234568,50;")
            << QRect(QPoint(0, 0), QPoint(617284, 25)); // to the nearest pixel both ways
    QTest::newRow("missing numbers load nothing")
            << QByteArray("10,20,100") << 1 << 0 << QByteArray()
            << QRect(QPoint(0, 0), QPoint(0, 0));
    QTest::newRow("more than four") << QByteArray("10,20,100,50;") << 5 << -1 << QByteArray()
                                    << QRect(QPoint(0, 0), QPoint(0, 0));
}

void tst_RegionEditor::setRegions()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    QFETCH(int, result);
    QFETCH(QByteArray, readBack);
    QFETCH(QRect, first);
    RegionEditor editor;
    editor.setSurfaceSize(kSurface.width(), kSurface.height());
    editor.setEditing(1);
    QCOMPARE(editor.setRegions(text.constData(), count, kFrame), result);
    QCOMPARE(textOf(editor, kFrame), readBack);
    const RegionEditor::Region &r = editor.region(0);
    QCOMPARE(QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2)), first);
}

void tst_RegionEditor::textWaitsForFrame()
{
    RegionEditor editor;
    editor.setSurfaceSize(200, 100);
    editor.setEditing(1);
    // With a 0 by 0 frame the text cannot be scaled yet, so the call returns -1 and scaleState
    // stays -1 while the text waits.
    QCOMPARE(editor.setRegions("10,20,100,50;", 1, QSize(0, 0)), -1);
    QCOMPARE(editor.scaleState(), -1);
    QVERIFY(editor.prepareDraw(QSize(8, 8)).isEmpty()); // still no usable frame
    // The first prepareDraw given a usable frame applies the waiting text, sets scaleState to 1
    // and returns its outline in widget pixels.
    const QVector<QPolygon> outlines = editor.prepareDraw(kFrame);
    QCOMPARE(editor.scaleState(), 1);
    QCOMPARE(outlines.size(), 1);
    QCOMPARE(outlines.first().boundingRect(), QRect(QPoint(5, 10), QPoint(55, 35)));
    // Applied once: a later paint adds nothing.
    QCOMPARE(editor.prepareDraw(kFrame).size(), 1);
    QCOMPARE(editor.finishedCount(), 1);

    RegionEditor noResize;
    noResize.setEditing(1);
    QCOMPARE(noResize.setRegions("10,20,100,50;", 1, kFrame), -1);
    QCOMPARE(noResize.finishedCount(), 0);
}

void tst_RegionEditor::loadingTwiceCountsOnce()
{
    RegionEditor editor;
    editor.setSurfaceSize(200, 100);
    editor.setEditing(1);
    QCOMPARE(editor.setRegions("10,20,100,50;200,100,40,40;", 2, kFrame), 0);
    QCOMPARE(editor.setRegions("10,20,100,50;200,100,40,40;", 2, kFrame), 0);
    QCOMPARE(editor.finishedCount(), 2);
    QCOMPARE(editor.currentIndex(), 2);
}

void tst_RegionEditor::dragPulledInsideForDrawing()
{
    RegionEditor editor;
    editor.setSurfaceSize(200, 100);
    editor.setEditing(1);
    play(editor, "513:0,0 512:200,100");
    const QVector<QPolygon> outlines = editor.prepareDraw(kFrame);
    QCOMPARE(outlines.size(), 1);
    // A rectangle touching the left or top edge is pulled in by one pixel for drawing, and that
    // value is written back into the region.
    QCOMPARE(outlines.first().boundingRect(), QRect(QPoint(1, 1), QPoint(200, 100)));
    QCOMPARE(editor.region(0).x1, 1); // stored back
}

void tst_RegionEditor::nullBuffers()
{
    RegionEditor editor;
    editor.setSurfaceSize(200, 100);
    QCOMPARE(editor.setRegions(nullptr, 1, kFrame), -1);
    editor.appendRegionsText(nullptr, kFrame); // no effect, no crash
    RegionEditor noSurface;
    QByteArray text;
    noSurface.appendRegionsText(&text, kFrame);
    QVERIFY(text.isEmpty());
}

QTEST_APPLESS_MAIN(tst_RegionEditor)
#include "tst_RegionEditor.moc"
