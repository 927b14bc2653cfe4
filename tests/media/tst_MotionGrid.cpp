/*
 * Exercises MotionGrid: toggling and dragging cells by packed mouse messages in widget
 * coordinates, the YUV values of the outline colour, and the outline written into planar frames
 * whose first bytes hold the pitch. It also checks that drawing stays inside very small frames and
 * that the cell text reads back. Frame builds buffers of exactly FrameBuffer::requiredBytes, with
 * accessors built from FrameBuffer's plane offsets. play turns a text script into onMouse calls.
 * Mouse editing depends on drawInto having run on a visible grid first, because that records the
 * frame size the mouse positions are mapped against.
 */
#include "media/FrameBuffer.h"
#include "media/MotionGrid.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// A frame of exactly the size it needs, filled with one luma and chroma value.
struct Frame
{
    // Fills every byte, prefix included, with the fill value. It then writes the width as a
    // native-order qint32 over the first four bytes, which is where FrameBuffer::pitchOf reads the
    // pitch.
    Frame(int w, int h, unsigned char fill = 100)
        : width(w)
        , height(h)
        , bytes(size_t(FrameBuffer::requiredBytes(w, h)))
        , data(new unsigned char[bytes])
    {
        std::memset(data.get(), fill, bytes);
        const qint32 pitch = w;
        std::memcpy(data.get(), &pitch, sizeof pitch);
    }
    char *raw() { return reinterpret_cast<char *>(data.get()); }
    // Luma rows are width bytes long and start at lumaOffset().
    int luma(int x, int y) const { return data[size_t(FrameBuffer::lumaOffset() + y * width + x)]; }
    // Chroma planes are half width, and x and y count chroma samples; a 40 x 20 frame has 20-byte
    // chroma rows.
    int cr(int x, int y) const
    {
        return data[size_t(FrameBuffer::crOffset(width, height) + y * (width / 2) + x)];
    }
    int cb(int x, int y) const
    {
        return data[size_t(FrameBuffer::cbOffset(width, height) + y * (width / 2) + x)];
    }

    int width;
    int height;
    size_t bytes;
    // Exactly bytes long, so an out-of-range write in drawInto lands outside the allocation.
    std::unique_ptr<unsigned char[]> data;
};

// The script is space-separated "message:x,y" steps. Each position is packed with y in the high 16
// bits and x in the low 16 bits, each cut to 16 bits: "513:60,10" gives (10 << 16) | 60 = 655420.
void play(MotionGrid &grid, const QString &script, QSize widget)
{
    for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(':');
        const QStringList xy = parts.at(1).split(',');
        const qint32 position
                = qint32((quint32(quint16(xy.at(1).toInt())) << 16) | quint16(xy.at(0).toInt()));
        // The message number is passed as written in the script; the second argument is always 0.
        grid.onMouse(parts.at(0).toInt(), 0, position, widget);
    }
}

} // namespace

class tst_MotionGrid : public QObject
{
    Q_OBJECT

private slots:
    void editing_data();
    void editing();
    void colourValues();
    void outlineWrittenIntoPicture();
    void outlineStaysInsideSmallFrames_data();
    void outlineStaysInsideSmallFrames();
    void getGrid();
};

// Widget 200 x 100; grid 4 x 2. With a 40 x 20 frame the picture fills the
// widget: cells are 50 x 50 pixels.
void tst_MotionGrid::editing_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("visible");
    // before and after hold one character per cell in row order, so index = row * 4 + column: a
    // click at (60, 10) with 50-pixel cells is column 1, row 0, which is index 1.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("after");

    const QSize f(40, 20);
    QTest::newRow("click toggles the cell under the release")
            << f << true << QByteArray("00000000") << "513:60,10 514:62,12"
            << QByteArray("01000000");
    QTest::newRow("two clicks toggle back")
            << f << true << QByteArray("00000000") << "513:60,10 514:60,10 513:60,10 514:60,10"
            << QByteArray("00000000");
    QTest::newRow("click on a marked cell clears it")
            << f << true << QByteArray("0x000000") << "513:60,10 514:60,10"
            << QByteArray("00000000");
    // The drag from (10, 10) to (160, 90) touches columns 0 to 3 of both rows, yet only columns 0
    // to 2 are expected marked; cell 3 is covered by just 10 of its 50 pixels.
    QTest::newRow("left drag marks covered cells")
            << f << true << QByteArray("00000000") << "513:10,10 512:160,90 514:160,90"
            << QByteArray("11101110");
    QTest::newRow("right drag clears covered cells")
            << f << true << QByteArray("11111111") << "516:10,10 512:160,90 517:160,90"
            << QByteArray("00010001");
    QTest::newRow("drag backwards marks the same")
            << f << true << QByteArray("00000000") << "513:160,90 512:10,10 514:10,10"
            << QByteArray("11101110");
    QTest::newRow("drag under half a cell toggles the release cell")
            << f << true << QByteArray("00000000") << "513:60,10 512:70,20 514:70,20"
            << QByteArray("01000000");
    // Only 10 pixels tall, so no rectangle is marked; the release at (160, 20) falls in column 3,
    // row 0, and that cell toggles.
    QTest::newRow("wide but flat drag toggles the release cell")
            << f << true << QByteArray("00000000") << "513:10,10 512:160,20 514:160,20"
            << QByteArray("00010000");
    QTest::newRow("moves without a press do nothing")
            << f << true << QByteArray("00000000") << "512:10,10 512:160,90"
            << QByteArray("00000000");
    QTest::newRow("right release ends the drag")
            << f << true << QByteArray("11111111") << "516:10,10 517:10,10 512:160,90"
            << QByteArray("11111111");
    QTest::newRow("hidden grid: no toggle on release")
            << f << false << QByteArray("00000000") << "513:60,10 514:60,10"
            << QByteArray("00000000");
    QTest::newRow("no frame yet: nothing")
            << QSize() << true << QByteArray("00000000") << "513:10,10 512:160,90 514:160,90"
            << QByteArray("00000000");
    // 80 x 20 picture: 50 pixels high, centred (25 above), cells 50 x 25.
    QTest::newRow("picture centred: click maps below the top band")
            << QSize(80, 20) << true << QByteArray("00000000") << "513:60,30 514:60,30"
            << QByteArray("01000000");
    QTest::newRow("picture centred: click above the picture misses")
            << QSize(80, 20) << true << QByteArray("00000000") << "513:60,10 514:60,10"
            << QByteArray("00000000");
    // Cell text whose length does not match 4 x 2 cells must stay as set, whatever the mouse does.
    QTest::newRow("cell text of the wrong length is left alone")
            << f << true << QByteArray("000") << "513:10,10 512:160,90 514:160,90"
            << QByteArray("000");
}

void tst_MotionGrid::editing()
{
    QFETCH(QSize, frame);
    QFETCH(bool, visible);
    QFETCH(QByteArray, before);
    QFETCH(QString, script);
    QFETCH(QByteArray, after);

    // The grid is set before any frame size is known; the "no frame yet" row never draws, so mouse
    // input finds no picture to map into.
    MotionGrid grid;
    grid.setGrid(4, 2, before);
    if (frame.isValid()) {
        // The paint remembers the frame's size while the grid is visible.
        grid.setVisible(true);
        Frame picture(frame.width(), frame.height());
        grid.drawInto(picture.raw(), picture.width, picture.height);
    }
    // Visibility for the mouse steps is set after the drawing, so the hidden row still has a
    // recorded frame size.
    grid.setVisible(visible);
    play(grid, script, QSize(200, 100));
    QCOMPARE(grid.cells(), after);
    // Every script that ends with a release must leave no drag running; scripts ending on the move
    // to (160, 90) are not held to this.
    QVERIFY(!grid.isDragging() || script.endsWith("512:160,90"));
}

void tst_MotionGrid::colourValues()
{
    // first is the Cr value and second the Cb value, matching the 239 and 109 the outline test
    // reads from the Cr and Cb planes.
    const MotionGrid::YuvValues v = MotionGrid::colourValues(MotionGrid::kOutlineColour);
    QCOMPARE(v.luma, 40);
    QCOMPARE(v.first, 239);
    QCOMPARE(v.second, 109);
}

void tst_MotionGrid::outlineWrittenIntoPicture()
{
    // A 2 x 1 grid on 40 x 20 gives two 20 x 20 cells, and "10" marks only cell 0.
    Frame picture(40, 20);
    MotionGrid grid;
    grid.setGrid(2, 1, "10");
    grid.setVisible(true);
    grid.drawInto(picture.raw(), picture.width, picture.height);
    // Drawing records the frame size that mouse positions are later mapped against.
    QCOMPARE(grid.frameSize(), QSize(40, 20));

    // Cell 0 spans (0, 0)-(20, 20): luma outline rows 2, 3, 17, 18 and
    // columns 2, 3, 17, 18; inside and the other cell untouched.
    for (const QPoint p : {QPoint(2, 2),
                           QPoint(18, 2),
                           QPoint(10, 3),
                           QPoint(2, 18),
                           QPoint(18, 18),
                           QPoint(3, 10),
                           QPoint(17, 10),
                           QPoint(10, 17)})
        QCOMPARE(picture.luma(p.x(), p.y()), 40);
    // These points lie just outside the outline, inside it, or in the unmarked cell, and keep the
    // fill value 100.
    for (const QPoint p : {QPoint(10, 10),
                           QPoint(1, 1),
                           QPoint(19, 2),
                           QPoint(2, 19),
                           QPoint(30, 2),
                           QPoint(22, 18)})
        QCOMPARE(picture.luma(p.x(), p.y()), 100);

    // Chroma: rows 1 and 9 over x 1..8, columns 1 and 9 between.
    for (const QPoint p : {QPoint(1, 1), QPoint(8, 1), QPoint(1, 9), QPoint(1, 5), QPoint(9, 5)}) {
        // Chroma is half resolution, so the luma outline at rows and columns 2 to 18 appears as
        // chroma rows and columns 1 to 9.
        QCOMPARE(picture.cr(p.x(), p.y()), 239);
        QCOMPARE(picture.cb(p.x(), p.y()), 109);
    }
    for (const QPoint p : {QPoint(5, 5), QPoint(0, 0), QPoint(12, 1), QPoint(15, 5)}) {
        QCOMPARE(picture.cr(p.x(), p.y()), 100);
        QCOMPARE(picture.cb(p.x(), p.y()), 100);
    }
    // The prefix (pitch) is not touched.
    QCOMPARE(FrameBuffer::pitchOf(picture.raw(), qint64(picture.bytes)), 40);
}

// The rows push cell sizes down to one pixel or below the outline width, for example 22 columns on
// a 22-pixel width, or 3 x 4 cells on 11 x 13.
void tst_MotionGrid::outlineStaysInsideSmallFrames_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("1-pixel cells") << QSize(10, 10) << 10 << 10;
    QTest::newRow("odd sizes") << QSize(11, 13) << 3 << 4;
    QTest::newRow("cells thinner than the outline") << QSize(22, 10) << 22 << 3;
    QTest::newRow("one cell") << QSize(10, 10) << 1 << 1;
}

// Every write stays inside the picture (ASan guards the exact-size buffer).
void tst_MotionGrid::outlineStaysInsideSmallFrames()
{
    QFETCH(QSize, frame);
    QFETCH(int, columns);
    QFETCH(int, rows);
    Frame picture(frame.width(), frame.height());
    MotionGrid grid;
    // Every cell is marked, so an outline is drawn for every cell.
    grid.setGrid(columns, rows, QByteArray(columns * rows, '1'));
    grid.setVisible(true);
    grid.drawInto(picture.raw(), picture.width, picture.height);
    QCOMPARE(FrameBuffer::pitchOf(picture.raw(), qint64(picture.bytes)), frame.width());
    // The bytes of the prefix after the four-byte pitch must still hold the fill value.
    for (int i = 4; i < FrameBuffer::kPrefixBytes; ++i)
        QCOMPARE(int(picture.data[size_t(i)]), 100);
}

void tst_MotionGrid::getGrid()
{
    MotionGrid grid;
    grid.setGrid(2, 2, "1001");
    QByteArray text("x");
    // getGrid appends the cell text to what the array already holds.
    grid.getGrid(&text);
    QCOMPARE(text, QByteArray("x1001"));
    // With a null target the call is only required to return.
    grid.getGrid(nullptr);
}

// No application object is created; MotionGrid is used here without any widget.
QTEST_APPLESS_MAIN(tst_MotionGrid)
#include "tst_MotionGrid.moc"
