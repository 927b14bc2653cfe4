// The record hook's bounded queue: frames are copied, a full queue refuses
// key frames beyond its limit and other frames beyond it only when no spare
// buffer is left, after a refusal (or a taker that found a backlog) it waits
// for the next video key frame, spare buffers are kept up to their caps, and
// devices without a queue are ignored.
#include "device/LiveDevice.h"
#include "recording/RecordFrameQueue.h"

#include <QtTest>

class tst_RecordFrameQueue : public QObject
{
    Q_OBJECT

private slots:
    void dropPolicy_data();
    void dropPolicy();
    void spareBuffersAreCapped();
    void copiesAndIgnoresUnknownDevices();
};

// Frames pushed in order into a queue of limit 3: 'K' video key frame, 'v'
// video, 'a' audio; '-' the taker takes everything (and holds the buffers),
// '+' it gives the held buffers back as spares. The expected text is what
// the taker took, in order.
void tst_RecordFrameQueue::dropPolicy_data()
{
    QTest::addColumn<QString>("pushed");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("dropped");
    QTest::newRow("fits") << "Kva"
                          << "Kva" << 0;
    QTest::newRow("four fit, then all is dropped until a key frame") << "KvvvaK"
                                                                     << "Kvvv" << 2;
    QTest::newRow("a key frame beyond the limit is refused") << "KvvvKv"
                                                             << "Kvvv" << 2;
    QTest::newRow("room again but still no key frame") << "Kvvvv-vva"
                                                       << "Kvvv" << 4;
    QTest::newRow("key frame resumes") << "Kvvvv-vK"
                                       << "KvvvK" << 2;
    QTest::newRow("spares given back take other frames beyond the limit")
            << "vvv-vvvv+vvvv" << QString(10, 'v') << 1;
    QTest::newRow("but not key frames") << "vvv-vvvv+K" << QString(7, 'v') << 1;
    QTest::newRow("a taker that found more than the limit skips to the next key frame")
            << "vvv-vvvv+vvv-vaKv" << QString(10, 'v') + "Kv" << 2;
}

void tst_RecordFrameQueue::dropPolicy()
{
    QFETCH(QString, pushed);
    QFETCH(QString, taken);
    QFETCH(int, dropped);
    LiveDevice device;
    RecordFrameQueue queue(3);
    queue.addDevice(&device);
    QString out;
    std::vector<QueuedFrame> held;
    auto take = [&] {
        std::vector<QueuedFrame> frames;
        queue.takeFrames(&device, &frames);
        for (QueuedFrame &frame : frames) {
            out += frame.dataType == 1 ? 'a' : frame.keyFrame ? 'K' : 'v';
            held.push_back(std::move(frame));
        }
    };
    for (QChar c : pushed) {
        if (c == '-') {
            take();
        } else if (c == '+') {
            queue.recycle(&device, &held);
        } else {
            ZK_FrameInfo info{};
            info.frameType = c == 'K' ? 1 : 0;
            const char byte = c.toLatin1();
            queue.pushFrame(&device, c == 'a' ? 1 : 0, &byte, 1, &info);
        }
    }
    take();
    QCOMPARE(out, taken);
    QCOMPARE(queue.droppedFrames(&device), dropped);
}

// A new queue has one spare key buffer; given back, at most 4 key and 26
// other buffers are kept.
void tst_RecordFrameQueue::spareBuffersAreCapped()
{
    LiveDevice device;
    RecordFrameQueue queue;
    queue.addDevice(&device);
    int key = -1, other = -1;
    queue.spareBuffers(&device, &key, &other);
    QCOMPARE(key, 1);
    QCOMPARE(other, 0);
    const QByteArray data(1000, 'x');
    ZK_FrameInfo keyInfo{};
    keyInfo.frameType = 1;
    ZK_FrameInfo otherInfo{};
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 10; ++i)
            queue.pushFrame(&device, 0, data.constData(), data.size(), &keyInfo);
        for (int i = 0; i < 40; ++i)
            queue.pushFrame(&device, i % 2, data.constData(), data.size(), &otherInfo);
        std::vector<QueuedFrame> frames;
        QVERIFY(queue.takeFrames(&device, &frames));
        QCOMPARE(int(frames.size()), 50);
        queue.recycle(&device, &frames);
        QVERIFY(frames.empty());
        queue.spareBuffers(&device, &key, &other);
        QCOMPARE(key, 4);
        QCOMPARE(other, 26);
    }
    // A spare keeps its capacity for the next frame of its kind.
    queue.pushFrame(&device, 0, data.constData(), 10, &keyInfo);
    QueuedFrame frame;
    QVERIFY(queue.takeFrame(&device, &frame));
    QCOMPARE(frame.data, QByteArray(10, 'x'));
    QVERIFY(frame.data.capacity() >= 1000);
}

void tst_RecordFrameQueue::copiesAndIgnoresUnknownDevices()
{
    LiveDevice device, other;
    RecordFrameQueue queue;
    queue.addDevice(&device);
    char data[4] = {'a', 'b', 'c', 'd'};
    ZK_FrameInfo info{};
    info.frameType = 1;
    info.stream = 1;
    info.timestamp = 1234.0;
    queue.pushFrame(&device, 0, data, sizeof data, &info);
    queue.pushFrame(&other, 0, data, sizeof data, &info);
    data[0] = 'x'; // the caller reuses its buffer
    QueuedFrame frame;
    QVERIFY(queue.takeFrame(&device, &frame));
    QCOMPARE(frame.data, QByteArray("abcd"));
    QCOMPARE(frame.stream, 1);
    QCOMPARE(frame.timestampMs, 1234.0);
    QVERIFY(!queue.takeFrame(&other, &frame));
    QCOMPARE(queue.queuedFrames(&other), 0);
    queue.removeDevice(&device);
    QVERIFY(!queue.takeFrame(&device, &frame, 10));
}

QTEST_GUILESS_MAIN(tst_RecordFrameQueue)
#include "tst_RecordFrameQueue.moc"
