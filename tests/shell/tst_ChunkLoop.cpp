// Work taken a chunk per turn of the event loop: the budget of a turn and
// the steps that cost nothing, the chunk's notice, and a run ended from a
// step, from a notice or by the cancel check.
#include "shell/ChunkLoop.h"

#include <QtTest>

class tst_ChunkLoop : public QObject
{
    Q_OBJECT

private slots:
    void chunks_data();
    void chunks();
};

void tst_ChunkLoop::chunks_data()
{
    QTest::addColumn<int>("budget");
    QTest::addColumn<QList<int>>("costs");
    QTest::addColumn<int>("stopInStep");      // 1-based; 0: never
    QTest::addColumn<int>("stopInNotice");    // 1-based; 0: never
    QTest::addColumn<int>("cancelAfterStep"); // 1-based; 0: never
    QTest::addColumn<QList<int>>("notices");  // steps taken at each notice
    QTest::addColumn<bool>("finished");

    const QList<int> five{1, 1, 1, 1, 1};
    QTest::newRow("nothing to do") << 2 << QList<int>{} << 0 << 0 << 0 << QList<int>{} << true;
    QTest::newRow("one chunk") << 3 << QList<int>{1, 1} << 0 << 0 << 0 << QList<int>{2} << true;
    QTest::newRow("three chunks") << 2 << five << 0 << 0 << 0 << QList<int>{2, 4, 5} << true;
    QTest::newRow("a step past the budget ends its chunk")
            << 4 << QList<int>{3, 3, 3} << 0 << 0 << 0 << QList<int>{2, 3} << true;
    QTest::newRow("a step that costs nothing follows past the budget")
            << 2 << QList<int>{1, 1, 0, 1} << 0 << 0 << 0 << QList<int>{3, 4} << true;
    QTest::newRow("stopped from a step") << 2 << five << 3 << 0 << 0 << QList<int>{2} << false;
    QTest::newRow("stopped from the first chunk's notice")
            << 2 << five << 0 << 1 << 0 << QList<int>{2} << false;
    QTest::newRow("stopped from the last chunk's notice")
            << 2 << five << 0 << 3 << 0 << QList<int>{2, 4, 5} << false;
    QTest::newRow("cancelled after a step") << 2 << five << 0 << 0 << 3 << QList<int>{2} << false;
}

void tst_ChunkLoop::chunks()
{
    QFETCH(int, budget);
    QFETCH(QList<int>, costs);
    QFETCH(int, stopInStep);
    QFETCH(int, stopInNotice);
    QFETCH(int, cancelAfterStep);
    QFETCH(QList<int>, notices);
    QFETCH(bool, finished);

    int taken = 0;
    QList<int> noticed;
    bool done = false;
    bool dropped = false;
    ChunkLoop *self = nullptr;
    ChunkLoop::Steps steps;
    steps.pending = [&] { return !costs.isEmpty(); };
    steps.nextCost = [&] { return costs.first(); };
    steps.take = [&] {
        costs.removeFirst();
        if (++taken == stopInStep)
            self->stop();
    };
    steps.notice = [&] {
        noticed << taken;
        if (noticed.size() == stopInNotice)
            self->stop();
    };
    steps.finished = [&] { done = true; };
    steps.cancelled = [&] { return cancelAfterStep > 0 && taken >= cancelAfterStep; };
    steps.dropped = [&] {
        dropped = true;
        costs.clear();
    };
    ChunkLoop loop(budget, std::move(steps));
    self = &loop;

    // The first chunk at once, the others each from a turn of its own.
    loop.runNow();
    QCOMPARE(noticed, notices.mid(0, 1));
    QTRY_VERIFY(!loop.isRunning());
    QCOMPARE(noticed, notices);
    QCOMPARE(done, finished);
    QCOMPARE(dropped, cancelAfterStep > 0);
    if (stopInStep > 0)
        QCOMPARE(taken, stopInStep);
    // Nothing more comes once the run has ended.
    const int takenAtEnd = taken;
    bool turned = false;
    QTimer::singleShot(0, [&turned] { turned = true; });
    QTRY_VERIFY(turned);
    QCOMPARE(taken, takenAtEnd);
    QCOMPARE(done, finished);
}

QTEST_GUILESS_MAIN(tst_ChunkLoop)
#include "tst_ChunkLoop.moc"
