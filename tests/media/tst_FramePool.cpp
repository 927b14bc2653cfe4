#include "FrameFixtures.h"
#include "media/FramePool.h"
#include "media/RenderStallMonitor.h"

#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

QByteArray numberedFrame(int w, int h, int number)
{
    QByteArray frame = fixtures::solidFrame(w, h, Qt::black);
    frame[int(FrameBuffer::lumaOffset())] = char(number);
    return frame;
}

// Draws the front frame and returns its number (-1 when none waits).
int drawNext(FramePool &pool)
{
    int number = -1;
    pool.drawFront([&](FrameBuffer &f) { number = fixtures::lumaAt(f.data); });
    return number;
}

} // namespace

class tst_FramePool : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void lengthChecks_data();
    void lengthChecks();
    void clearDiscardsWaitingFrames();
    void bufferKeepsOnlyThePicture();
    void concurrentStoreAndDraw();
    void writeUnderWayIsNotDrawn();
    void failedWriteLeavesOrder();
    void stall_data();
    void stall();
    void paintDue_data();
    void paintDue();
};

// A script of stores (numbers > 0) and paints (0); the paints must show the
// expected frame numbers (-1 = nothing drawn).
void tst_FramePool::order_data()
{
    QTest::addColumn<QVector<int>>("script");
    QTest::addColumn<QVector<int>>("drawn");
    QTest::newRow("fifo") << QVector<int>{1, 2, 0, 3, 0, 0, 0} << QVector<int>{1, 2, 3, -1};
    QTest::newRow("four stores, newest overwrites the third")
            << QVector<int>{1, 2, 3, 4, 0, 0, 0, 0} << QVector<int>{1, 2, 4, -1};
    QTest::newRow("six stores keep the first two and the last")
            << QVector<int>{1, 2, 3, 4, 5, 6, 0, 0, 0} << QVector<int>{1, 2, 6};
    QTest::newRow("freed buffer reused in order")
            << QVector<int>{1, 2, 3, 0, 4, 0, 0, 0, 0} << QVector<int>{1, 2, 3, 4, -1};
    QTest::newRow("empty pool") << QVector<int>{0} << QVector<int>{-1};
}

void tst_FramePool::order()
{
    QFETCH(QVector<int>, script);
    QFETCH(QVector<int>, drawn);
    FramePool pool;
    QVector<int> shown;
    for (int step : script) {
        if (step == 0) {
            shown.append(drawNext(pool));
        } else {
            const QByteArray frame = numberedFrame(16, 8, step);
            QVERIFY(pool.store(frame.constData(), frame.size(), 16, 8));
        }
    }
    QCOMPARE(shown, drawn);
}

void tst_FramePool::lengthChecks_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("lengthDelta"); // added to the complete length
    QTest::addColumn<bool>("accepted");
    QTest::newRow("complete") << 64 << 32 << 64 << 0 << true;
    QTest::newRow("longer than needed") << 64 << 32 << 64 << 100 << true;
    QTest::newRow("one byte short") << 64 << 32 << 64 << -1 << false;
    QTest::newRow("chroma missing") << 64 << 32 << 64 << -(2 * 32 * 16) << false;
    QTest::newRow("prefix only") << 64 << 32 << 64 << -(64 * 32 * 3 / 2) << false;
    QTest::newRow("pitch wider than width") << 64 << 32 << 80 << 0 << false;
    QTest::newRow("pitch zero") << 64 << 32 << 0 << 0 << false;
    QTest::newRow("zero width") << 0 << 32 << 0 << 0 << false;
    QTest::newRow("negative height") << 64 << -2 << 64 << 0 << false;
}

void tst_FramePool::lengthChecks()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, pitch);
    QFETCH(int, lengthDelta);
    QFETCH(bool, accepted);
    const int w = std::max(width, 2);
    const int h = std::max(height, 2);
    QByteArray frame = fixtures::makeFrame(w, h, {Qt::gray}, pitch);
    const int length = int(FrameBuffer::requiredBytes(w, h)) + lengthDelta;
    // The bytes past the stated length are not there: a copy of exactly
    // `length` bytes lets ASan catch any read past it.
    QByteArray exact = frame.left(std::max(0, std::min(length, frame.size())));
    if (lengthDelta > 0)
        exact.append(QByteArray(lengthDelta, '\0'));
    std::unique_ptr<char[]> bytes(new char[size_t(std::max(1, exact.size()))]);
    std::memcpy(bytes.get(), exact.constData(), size_t(exact.size()));

    FramePool pool;
    QCOMPARE(pool.store(bytes.get(), exact.size(), width, height), accepted);
    QCOMPARE(pool.waitingFrames(), accepted ? 1 : 0);
    QCOMPARE(pool.refusedFrames(), accepted ? 0u : 1u);
}

void tst_FramePool::clearDiscardsWaitingFrames()
{
    FramePool pool;
    for (int i = 1; i <= 3; ++i) {
        const QByteArray frame = numberedFrame(16, 8, i);
        pool.store(frame.constData(), frame.size(), 16, 8);
    }
    pool.clear();
    QCOMPARE(pool.waitingFrames(), 0);
    QCOMPARE(drawNext(pool), -1);
    const QByteArray frame = numberedFrame(16, 8, 7);
    pool.store(frame.constData(), frame.size(), 16, 8);
    QCOMPARE(drawNext(pool), 7);
}

void tst_FramePool::bufferKeepsOnlyThePicture()
{
    FramePool pool;
    QByteArray big = numberedFrame(32, 16, 1);
    big.append(QByteArray(500, 'x'));
    QVERIFY(pool.store(big.constData(), big.size(), 32, 16));
    QSize size;
    int bytes = 0;
    pool.drawFront([&](FrameBuffer &f) {
        size = QSize(f.width, f.height);
        bytes = f.data.size();
    });
    QCOMPARE(size, QSize(32, 16));
    QCOMPARE(bytes, int(FrameBuffer::requiredBytes(32, 16)));
}

// A frame is never drawn while it is written: every drawn picture is whole.
void tst_FramePool::concurrentStoreAndDraw()
{
    FramePool pool;
    constexpr int kFrames = 2000;
    std::atomic<bool> done{false};
    std::thread decoder([&] {
        for (int i = 1; i <= kFrames; ++i) {
            QByteArray frame(int(FrameBuffer::requiredBytes(64, 32)), char(i % 250));
            const qint32 pitch = 64;
            std::memcpy(frame.data(), &pitch, sizeof pitch);
            pool.store(frame.constData(), frame.size(), 64, 32);
        }
        done = true;
    });
    int torn = 0;
    int drawn = 0;
    for (;;) {
        const bool finished = done.load();
        const bool got = pool.drawFront([&](FrameBuffer &f) {
            const char first = f.data.at(int(FrameBuffer::lumaOffset()));
            for (int i = int(FrameBuffer::lumaOffset()); i < f.data.size(); ++i) {
                if (f.data.at(i) != first) {
                    ++torn;
                    break;
                }
            }
        });
        drawn += got ? 1 : 0;
        if (!got && finished)
            break;
        if (!got)
            std::this_thread::yield();
    }
    decoder.join();
    QCOMPARE(torn, 0);
    QVERIFY(drawn > 0);
    QCOMPARE(quint64(drawn) + pool.droppedFrames(), quint64(kFrames));
}

// A write runs outside the pool's lock: the paint neither waits for it nor
// draws the half-written buffer, and a clear() during the write (a stream
// stopped meanwhile) throws its frame away.
void tst_FramePool::writeUnderWayIsNotDrawn()
{
    FramePool pool;
    std::mutex gate;
    std::unique_lock<std::mutex> held(gate);
    std::atomic<bool> writing{false};
    std::thread decoder([&] {
        pool.store(16, 8, [&](FrameBuffer &buffer) {
            writing = true;
            std::lock_guard<std::mutex> wait(gate); // until the GUI side lets go
            buffer.data = numberedFrame(16, 8, 5);
            return true;
        });
    });
    while (!writing.load())
        std::this_thread::yield();
    QCOMPARE(drawNext(pool), -1);
    pool.clear();
    held.unlock();
    decoder.join();
    QCOMPARE(pool.waitingFrames(), 0);
    QCOMPARE(pool.discardedFrames(), 1u);
    QCOMPARE(drawNext(pool), -1);

    // Without a clear the written frame is drawn.
    const QByteArray frame = numberedFrame(16, 8, 6);
    QVERIFY(pool.store(16, 8, [&](FrameBuffer &buffer) {
        buffer.data = frame;
        return true;
    }));
    QCOMPARE(drawNext(pool), 6);
}

// A write that fails counts as refused and leaves the frames before and
// after it in order. It fails while another writer's frame went into the
// buffer behind it (a second stream feeding the renderer for a moment): the
// failed buffer must go behind that frame, or the paint after frame 1 finds
// an empty buffer in front and frame 2 waits behind it, and the next store
// takes the empty buffer and is drawn before frame 2.
void tst_FramePool::failedWriteLeavesOrder()
{
    FramePool pool;
    const QByteArray one = numberedFrame(16, 8, 1);
    const QByteArray two = numberedFrame(16, 8, 2);
    const QByteArray three = numberedFrame(16, 8, 3);
    QVERIFY(pool.store(one.constData(), one.size(), 16, 8));
    bool secondStored = false;
    QVERIFY(!pool.store(16, 8, [&](FrameBuffer &) {
        // Written outside the pool mutex: the other writer gets the next buffer.
        secondStored = pool.store(two.constData(), two.size(), 16, 8);
        return false;
    }));
    QVERIFY(secondStored);
    QCOMPARE(pool.waitingFrames(), 2);
    QCOMPARE(drawNext(pool), 1);
    QVERIFY(pool.store(three.constData(), three.size(), 16, 8));
    QCOMPARE(drawNext(pool), 2);
    QCOMPARE(drawNext(pool), 3);
    QCOMPARE(drawNext(pool), -1);
    QCOMPARE(pool.refusedFrames(), 1u);
    QCOMPARE(pool.storedFrames(), 3u);
    QCOMPARE(pool.drawnFrames(), 3u);
}

// Paint times (ms) with "f" = a frame drawn, "-" = none; the expected
// actions as text: w = show wait, h = hide wait, t = timeout report.
void tst_FramePool::stall_data()
{
    QTest::addColumn<QStringList>("paints");
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("first empty paint shows wait, never a timeout")
            << QStringList{"-1000", "-30000", "-60000"} << QStringList{"w", "", ""};
    QTest::newRow("timeout once per stall")
            << QStringList{"f1000", "-5000", "-11001", "-12000", "-30000"}
            << QStringList{"", "", "wt", "", ""};
    QTest::newRow("exactly ten seconds is no stall")
            << QStringList{"f1000", "-11000", "-11001"} << QStringList{"", "", "wt"};
    QTest::newRow("resumed frames hide wait, a new stall reports again")
            << QStringList{"f1000", "-20000", "f21000", "f21040", "-40000"}
            << QStringList{"", "wt", "h", "", "wt"};
}

void tst_FramePool::stall()
{
    QFETCH(QStringList, paints);
    QFETCH(QStringList, actions);
    RenderStallMonitor monitor;
    bool waitVisible = false;
    for (int i = 0; i < paints.size(); ++i) {
        const bool frame = paints[i].startsWith('f');
        // Times are offsets from a realistic clock reading.
        const qint64 nowMs = Q_INT64_C(1700000000000) + paints[i].mid(1).toLongLong();
        const auto a = frame ? monitor.frameDrawn(nowMs, waitVisible)
                             : monitor.noFrame(nowMs, waitVisible);
        QString got;
        if (a.showWait)
            got += 'w';
        if (a.hideWait)
            got += 'h';
        if (a.reportTimeout)
            got += 't';
        QCOMPARE(got, actions[i]);
        if (a.showWait)
            waitVisible = true;
        if (a.hideWait)
            waitVisible = false;
    }
}

// Whether the repaint timer must paint a cell that got no new frame.
void tst_FramePool::paintDue_data()
{
    QTest::addColumn<qint64>("frameMs"); // -1: no frame drawn
    QTest::addColumn<bool>("reported");  // a paint already reported the stall
    QTest::addColumn<qint64>("nowMs");
    QTest::addColumn<bool>("waitVisible");
    QTest::addColumn<bool>("due");
    QTest::newRow("no frame yet, wait hidden")
            << qint64(-1) << false << qint64(1000) << false << true;
    QTest::newRow("no frame yet, wait shown")
            << qint64(-1) << false << qint64(1000) << true << false;
    QTest::newRow("recent frame") << qint64(1000) << false << qint64(5000) << false << false;
    QTest::newRow("stalled, wait hidden")
            << qint64(1000) << false << qint64(11001) << false << true;
    QTest::newRow("stalled, wait shown, not reported")
            << qint64(1000) << false << qint64(11001) << true << true;
    QTest::newRow("stall reported, wait shown")
            << qint64(1000) << true << qint64(30000) << true << false;
}

void tst_FramePool::paintDue()
{
    QFETCH(qint64, frameMs);
    QFETCH(bool, reported);
    QFETCH(qint64, nowMs);
    QFETCH(bool, waitVisible);
    QFETCH(bool, due);
    const qint64 base = Q_INT64_C(1700000000000);
    RenderStallMonitor monitor;
    if (frameMs >= 0)
        monitor.frameDrawn(base + frameMs, false);
    if (reported)
        QVERIFY(monitor.noFrame(base + nowMs, true).reportTimeout);
    QCOMPARE(monitor.paintDue(base + nowMs, waitVisible), due);
}

QTEST_APPLESS_MAIN(tst_FramePool)
#include "tst_FramePool.moc"
