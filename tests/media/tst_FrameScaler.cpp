// The scaler that prepares pictures for the screen: colours in the player's
// plane order (Y, Cr, Cb) survive scaling and conversion at awkward sizes,
// and nothing past the end of a frame is read (the frame sits right before
// a page that may not be touched).
#include "FrameFixtures.h"
#include "media/FrameScaler.h"

#include <QtTest>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A copy of `frame` ending exactly where an inaccessible page begins.
class GuardedFrame
{
public:
    // Maps the frame size rounded up to whole pages plus one extra page. With 4096-byte pages and
    // a 5000-byte frame: (5000 + 4095) / 4096 = 2, plus 1 gives 3 pages (12288 bytes), and the
    // copy starts at 12288 - 4096 - 5000 = 3192.
    explicit GuardedFrame(const QByteArray &frame)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        m_length = ((size_t(frame.size()) + page - 1) / page + 1) * page;
        m_base = static_cast<char *>(mmap(
                nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        // If the mapping fails, m_base and m_data stay null and no copy is made; the tests detect
        // this through data() returning null.
        if (m_base == MAP_FAILED) {
            m_base = nullptr;
            return;
        }
        // The last page becomes inaccessible, so any read one byte past the copy faults at once.
        mprotect(m_base + m_length - page, page, PROT_NONE);
        // Places the copy so that its last byte sits directly before the protected page.
        m_data = m_base + m_length - page - size_t(frame.size());
        std::memcpy(m_data, frame.constData(), size_t(frame.size()));
    }
    // Unmaps only a mapping that was made; the guard page goes with it.
    ~GuardedFrame()
    {
        if (m_base)
            munmap(m_base, m_length);
    }
    const char *data() const { return m_data; }

private:
    // Start of the whole mapping, guard page included; null after a failed mmap.
    char *m_base = nullptr;
    // First byte of the copied frame, inside the mapping.
    char *m_data = nullptr;
    // Total bytes mapped, counting the guard page, as munmap needs.
    size_t m_length = 0;
};

} // namespace

class tst_FrameScaler : public QObject
{
    Q_OBJECT
private slots:
    void coloursKept_data();
    void coloursKept();
    void planeTarget_data();
    void planeTarget();
};

// Each row pairs a source frame size with a widget size, covering shrinking, odd widget sizes,
// enlarging, equal sizes and a very small source.
void tst_FrameScaler::coloursKept_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("widget");
    QTest::newRow("sub stream into a 64-cell grid") << QSize(352, 288) << QSize(208, 128);
    QTest::newRow("odd widget size") << QSize(352, 288) << QSize(397, 349);
    QTest::newRow("enlarged into one cell") << QSize(352, 288) << QSize(1685, 1038);
    QTest::newRow("1080p into a 16-cell grid") << QSize(1920, 1080) << QSize(419, 258);
    QTest::newRow("same size") << QSize(320, 160) << QSize(320, 160);
    QTest::newRow("small picture enlarged") << QSize(64, 32) << QSize(320, 160);
}

// Through the planes scaled on the decode thread and their conversion in
// the paint, as the raster path does it; and straight to RGB.
void tst_FrameScaler::coloursKept()
{
    QFETCH(QSize, source);
    QFETCH(QSize, widget);
    const QVector<QColor> bars = fixtures::colourBars();
    const GuardedFrame frame(fixtures::makeFrame(source.width(), source.height(), bars));
    QVERIFY(frame.data());
    // The RGB target must be the widget size rounded up to even width and height, never smaller
    // than the widget; the next three checks hold it to that.
    const QSize target = FrameScaler::rgbTarget(widget);
    QCOMPARE(target.width() % 2, 0);
    QCOMPARE(target.height() % 2, 0);
    QVERIFY(target.width() >= widget.width() && target.height() >= widget.height());

    // Two separate scalers are used, so the paint-side conversion gets no state left over from the
    // decode-side scaling.
    FrameScaler decodeSide;
    FrameScaler paintSide;
    QByteArray planes;
    QVERIFY(decodeSide.toPlanes(frame.data(), source.width(), source.height(), target, &planes));
    // The scaled planes must fill exactly the size FrameBuffer requires for the target, and the
    // pitch stored in them must equal the target width.
    QCOMPARE(planes.size(), int(FrameBuffer::requiredBytes(target.width(), target.height())));
    QCOMPARE(FrameBuffer::pitchOf(planes.constData(), planes.size()), target.width());
    // The scaled planes are also copied against a guard page, so converting them cannot read past
    // their end either.
    const GuardedFrame scaled(planes);
    QImage viaPlanes;
    QVERIFY(paintSide.toRgb(scaled.data(), target.width(), target.height(), target, &viaPlanes));
    QImage direct;
    // The second route converts the source straight to RGB at the target size, and must give the
    // same bars as the two-step route.
    QVERIFY(decodeSide.toRgb(frame.data(), source.width(), source.height(), target, &direct));
    for (const QImage &image : {viaPlanes, direct}) {
        QCOMPARE(image.size(), target);
        for (int b = 0; b < bars.size(); ++b) {
            // Samples the middle of bar b of eight equal bars: x = (2b + 1) * width / 16. For a
            // target 208 wide, bar 0 is at x 13 and bar 7 at x 195, all on the middle row.
            const QPoint at((2 * b + 1) * target.width() / 16, target.height() / 2);
            const QRgb got = image.pixel(at);
            QVERIFY2(fixtures::near(got, bars[b]),
                     qPrintable(QStringLiteral("bar %1 is (%2, %3, %4)")
                                        .arg(b)
                                        .arg(qRed(got))
                                        .arg(qGreen(got))
                                        .arg(qBlue(got))));
        }
    }
}

// The planes column is the expected planeTarget result. An empty QSize means no plane scaling, so
// the frame is uploaded unchanged. In the rows, 419 is rounded to 420, and a widget wider than the
// source keeps the source width (352 x 120).
void tst_FrameScaler::planeTarget_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QSize>("planes");
    QTest::newRow("much smaller widget") << QSize(1920, 1080) << QSize(419, 258) << QSize(420, 258);
    QTest::newRow("smaller on both sides") << QSize(352, 288) << QSize(208, 128) << QSize(208, 128);
    QTest::newRow("nearly as large: upload as it is")
            << QSize(352, 288) << QSize(340, 280) << QSize();
    QTest::newRow("larger widget") << QSize(352, 288) << QSize(1685, 1038) << QSize();
    QTest::newRow("wider but lower widget")
            << QSize(352, 288) << QSize(419, 120) << QSize(352, 120);
    QTest::newRow("no size yet") << QSize(352, 288) << QSize() << QSize();
}

// planeTarget is static, so it is checked without any scaler object.
void tst_FrameScaler::planeTarget()
{
    QFETCH(QSize, source);
    QFETCH(QSize, widget);
    QFETCH(QSize, planes);
    QCOMPARE(FrameScaler::planeTarget(source.width(), source.height(), widget), planes);
}

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(tst_FrameScaler)
#include "tst_FrameScaler.moc"
