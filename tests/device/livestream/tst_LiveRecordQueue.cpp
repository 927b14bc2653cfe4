// The record hook's bounded queue: frames are copied, a full queue drops and
// then waits for the next video key frame, devices without a queue are
// ignored.
#include "device/LiveDevice.h"
#include "device/LiveRecordQueue.h"

#include <QtTest>

class tst_LiveRecordQueue : public QObject
{
    Q_OBJECT

private slots:
    void overflowWaitsForKeyFrame_data();
    void overflowWaitsForKeyFrame();
    void copiesAndIgnoresUnknownDevices();
};

// Frames pushed in order into a queue of 3: 'K' video key frame, 'v' video,
// 'a' audio. The expected text is what the engine takes out afterwards.
void tst_LiveRecordQueue::overflowWaitsForKeyFrame_data()
{
    QTest::addColumn<QString>("pushed");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<int>("dropped");
    QTest::newRow("fits") << "Kva"
                          << "Kva" << 0;
    QTest::newRow("full drops the rest until a key frame") << "KvvvaK"
                                                           << "Kvv" << 3;
    QTest::newRow("room again but still no key frame") << "Kvvv|vva"
                                                       << "Kvv" << 4;
    QTest::newRow("key frame resumes") << "Kvvv|vK"
                                       << "KvvK" << 2;
}

void tst_LiveRecordQueue::overflowWaitsForKeyFrame()
{
    QFETCH(QString, pushed);
    QFETCH(QString, taken);
    QFETCH(int, dropped);
    LiveDevice device;
    LiveRecordQueue queue(3);
    queue.addDevice(&device);
    QString out;
    for (QChar c : pushed) {
        if (c == '|') { // the engine empties the queue
            LiveRecordFrame frame;
            while (queue.takeFrame(&device, &frame))
                out += frame.dataType == 1 ? 'a' : frame.keyFrame ? 'K' : 'v';
            continue;
        }
        ZK_FrameInfo info{};
        info.frameType = c == 'K' ? 1 : 0;
        const char byte = c.toLatin1();
        queue.pushFrame(&device, c == 'a' ? 1 : 0, &byte, 1, &info);
    }
    LiveRecordFrame frame;
    while (queue.takeFrame(&device, &frame))
        out += frame.dataType == 1 ? 'a' : frame.keyFrame ? 'K' : 'v';
    QCOMPARE(out, taken);
    QCOMPARE(queue.droppedFrames(&device), dropped);
}

void tst_LiveRecordQueue::copiesAndIgnoresUnknownDevices()
{
    LiveDevice device, other;
    LiveRecordQueue queue;
    queue.addDevice(&device);
    char data[4] = {'a', 'b', 'c', 'd'};
    ZK_FrameInfo info{};
    info.frameType = 1;
    info.stream = 1;
    info.timestamp = 1234.0;
    queue.pushFrame(&device, 0, data, sizeof data, &info);
    queue.pushFrame(&other, 0, data, sizeof data, &info);
    data[0] = 'x'; // the caller reuses its buffer
    LiveRecordFrame frame;
    QVERIFY(queue.takeFrame(&device, &frame));
    QCOMPARE(frame.data, QByteArray("abcd"));
    QCOMPARE(frame.stream, 1);
    QCOMPARE(frame.timestampMs, 1234.0);
    QVERIFY(!queue.takeFrame(&other, &frame));
    QCOMPARE(queue.queuedFrames(&other), 0);
    queue.removeDevice(&device);
    QVERIFY(!queue.takeFrame(&device, &frame, 10));
}

QTEST_GUILESS_MAIN(tst_LiveRecordQueue)
#include "tst_LiveRecordQueue.moc"
