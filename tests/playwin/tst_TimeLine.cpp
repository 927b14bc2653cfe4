// The time line: time <-> x, zoom steps and clamps about the anchor, the
// wheel's sign, clicks on records (exclusive ends, overlaps), the ruler's
// last label and its labels drawn whole inside the strip.
#include "playwin/TimeLine.h"

#include <QApplication>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Strip width used by most tests; with a 16 px margin on each side the day spans 968 px, from x 16
// to x 984.
constexpr int kWidth = 1000;
const QDate kDay(2024, 1, 15);

// Milliseconds since the epoch of local time h:m:s on kDay.
int64_t at(int h, int m, int s = 0)
{
    return QDateTime(kDay, QTime(h, m, s)).toMSecsSinceEpoch();
}

// A record starting at start and lasting durationMs milliseconds.
ArchiveRecordPtr record(int64_t start, int64_t durationMs)
{
    auto r = std::make_shared<ArchiveRecord>();
    r->start = start;
    r->duration = durationMs;
    return r;
}

} // namespace

class tst_TimeLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void timeAndX_data();
    void timeAndX();
    void zoomSteps_data();
    void zoomSteps();
    void zoomKeepsTheTimeUnderTheAnchor();
    void wheelZoomsByItsSign_data();
    void wheelZoomsByItsSign();
    void clickSelects_data();
    void clickSelects();
    void selectTimeAndNeighbours();
    void lastLabelReads2400();
    void labelsInsideTheStrip_data();
    void labelsInsideTheStrip();
    void resizeUndoesZoom();

private:
    void resizeTo(int w)
    {
        // Delivers a resize event to the unshown line without setting its geometry; the height is
        // 40 in every call.
        QResizeEvent event(QSize(w, 40), m_line->size());
        QApplication::sendEvent(m_line, &event);
    }
    TimeLine *m_line = nullptr;
};

void tst_TimeLine::init()
{
    // Every test gets a fresh line of kWidth showing the day that contains noon of kDay, at zoom
    // 1.
    m_line = new TimeLine;
    resizeTo(kWidth);
    m_line->setDay(at(12, 0));
}

void tst_TimeLine::cleanup()
{
    delete m_line;
    m_line = nullptr;
}

void tst_TimeLine::timeAndX_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<double>("x");
    // The last millisecond of the day lands on the right margin, so a day is 86399999 ms across
    // 968 px; noon then sits at about x 500.0000056.
    const double span = 86399999.0;
    QTest::newRow("midnight at the left margin") << qint64(at(0, 0)) << 16.0;
    QTest::newRow("noon") << qint64(at(12, 0)) << 16.0 + 43200000.0 / span * 968.0;
    QTest::newRow("last ms at the right margin") << qint64(at(23, 59, 59) + 999) << 984.0;
    // Times before the day extrapolate left of the margin: an hour earlier is about 40.3 px left
    // of x 16.
    QTest::newRow("day before: left of the margin")
            << qint64(at(0, 0) - 3600000) << 16.0 - 3600000.0 / span * 968.0;
}

void tst_TimeLine::timeAndX()
{
    QFETCH(qint64, time);
    QFETCH(double, x);
    QVERIFY2(qAbs(m_line->xOf(time) - x) < 1e-6, qPrintable(QString::number(m_line->xOf(time))));
    // Back from x: within one pixel's worth of time (truncated to whole ms).
    QVERIFY(qAbs(m_line->timeAt(x) - time) <= 1);
}

void tst_TimeLine::zoomSteps_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QList<bool>>("steps"); // true = in
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("content");

    // One step in about x 500 scales 1000 px to 1125 and keeps the anchor's time in place: 500 -
    // 500 * 1.125 = -62.5, kept as -62.
    QTest::newRow("one in at the middle") << 500 << QList<bool>{true} << 1.125f << -62 << 1125;
    QTest::newRow("in then out lands on 1")
            << 500 << QList<bool>{true, false} << 1.0f << 0 << kWidth;
    QTest::newRow("out at 1 changes nothing") << 500 << QList<bool>{false} << 1.0f << 0 << kWidth;
    // Near the left edge the content moves 16 px right, then is clamped to 0.
    QTest::newRow("left edge nudge") << 10 << QList<bool>{true} << 1.125f << 0 << 1125;
    // Near the right edge 16 px left, then clamped so the content ends at the edge.
    QTest::newRow("right edge nudge") << 990 << QList<bool>{true} << 1.125f << -125 << 1125;
    QList<bool> many;
    for (int i = 0; i < 60; ++i)
        many << true;
    // At 1.125 a step the level passes 240 well before 60 steps; it must land on exactly 240, and
    // -1 skips the offset and width checks.
    QTest::newRow("many in stop exactly at 240") << 500 << many << 240.0f << -1 << -1;
    QList<bool> manyThenOneMore = many;
    manyThenOneMore << true;
    QTest::newRow("in at 240 changes nothing") << 500 << manyThenOneMore << 240.0f << -1 << -1;
}

void tst_TimeLine::zoomSteps()
{
    QFETCH(int, anchor);
    QFETCH(QList<bool>, steps);
    QFETCH(float, zoom);
    QFETCH(int, offset);
    QFETCH(int, content);
    m_line->setAnchorX(anchor);
    // Hold the state from before each step, so after the loop they hold the state before the last
    // step.
    int lastOffset = 0;
    int lastContent = 0;
    for (bool in : steps) {
        lastOffset = m_line->offset();
        lastContent = m_line->contentWidth();
        m_line->zoom(in);
        // After every step the zoom stays in 1..240 and the content still covers the whole strip:
        // it never starts right of 0 or ends left of the right edge.
        QVERIFY(m_line->zoomLevel() >= 1.0f && m_line->zoomLevel() <= 240.0f);
        QVERIFY(m_line->offset() <= 0);
        QVERIFY(m_line->offset() + m_line->contentWidth() >= kWidth);
    }
    QCOMPARE(m_line->zoomLevel(), zoom);
    if (offset != -1) {
        QCOMPARE(m_line->offset(), offset);
        QCOMPARE(m_line->contentWidth(), content);
    }
    // Only this row checks that a step in at 240 leaves offset and width as they were.
    if (QByteArray(QTest::currentDataTag()) == "in at 240 changes nothing") {
        QCOMPARE(m_line->offset(), lastOffset);
        QCOMPARE(m_line->contentWidth(), lastContent);
    }
}

void tst_TimeLine::zoomKeepsTheTimeUnderTheAnchor()
{
    m_line->setAnchorX(300);
    const int64_t before = m_line->timeAt(300);
    for (int i = 0; i < 5; ++i)
        m_line->zoom(true);
    // Truncation costs at most a few pixels of the zoomed day.
    const double msPerPixel = 86400000.0 / m_line->contentWidth();
    // The tolerance is three pixels of the unzoomed day, about 259200 ms; msPerPixel only feeds
    // the failure message.
    QVERIFY2(qAbs(m_line->timeAt(300) - before) < 3 * 86400000.0 / kWidth,
             qPrintable(QString("moved %1 ms, %2 ms a pixel")
                                .arg(m_line->timeAt(300) - before)
                                .arg(msPerPixel)));
}

void tst_TimeLine::wheelZoomsByItsSign_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<float>("zoom");
    // Only the sign of the vertical delta counts: 1, 60 and 120 all make one step in, and 0 makes
    // none.
    QTest::newRow("a notch in") << 120 << 1.125f;
    QTest::newRow("a touchpad step in") << 60 << 1.125f;
    QTest::newRow("a small step in") << 1 << 1.125f;
    QTest::newRow("no turn") << 0 << 1.0f;
}

void tst_TimeLine::wheelZoomsByItsSign()
{
    QFETCH(int, delta);
    QFETCH(float, zoom);
    QWheelEvent event(QPointF(500, 10),
                      QPointF(500, 10),
                      QPoint(),
                      QPoint(0, delta),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(m_line, &event);
    QCOMPARE(m_line->zoomLevel(), zoom);
    if (delta > 0) {
        // The same step back out returns to the whole day.
        QWheelEvent out(QPointF(500, 10),
                        QPointF(500, 10),
                        QPoint(),
                        QPoint(0, -delta),
                        Qt::NoButton,
                        Qt::NoModifier,
                        Qt::NoScrollPhase,
                        false);
        QApplication::sendEvent(m_line, &out);
        QCOMPARE(m_line->zoomLevel(), 1.0f);
    }
}

void tst_TimeLine::clickSelects_data()
{
    QTest::addColumn<qint64>("clickTime");
    QTest::addColumn<int>("index"); // -1: no signal
    QTest::newRow("inside the first") << qint64(at(8, 15)) << 0;
    QTest::newRow("inside the overlap: the earlier in the list") << qint64(at(10, 45)) << 1;
    QTest::newRow("inside the later one only") << qint64(at(11, 15)) << 2;
    QTest::newRow("empty space") << qint64(at(15, 0)) << -1;
}

void tst_TimeLine::clickSelects()
{
    QFETCH(qint64, clickTime);
    QFETCH(int, index);
    // Records 8:00-9:00, 10:00-11:00 and 10:30-11:30; from 10:30 to 11:00 the second and third
    // overlap.
    m_line->setRecords(
            {record(at(8, 0), 3600000), record(at(10, 0), 3600000), record(at(10, 30), 3600000)});
    QSignalSpy spy(m_line, &TimeLine::recordSelected);
    // The click x is rounded to a whole pixel, so the time it selects differs from clickTime by
    // under one pixel, about 86399999 / 968 = 89256 ms.
    QTest::mouseClick(
            m_line, Qt::LeftButton, Qt::NoModifier, QPoint(qRound(m_line->xOf(clickTime)), 10));
    if (index < 0) {
        QCOMPARE(spy.count(), 0);
        return;
    }
    QCOMPARE(spy.count(), 1);
    // The signal's second argument is the record's index in the list and its third the clicked
    // time.
    QCOMPARE(spy.at(0).at(1).toInt(), index);
    QVERIFY(qAbs(spy.at(0).at(2).value<int64_t>() - clickTime) < 90000); // one pixel is about 89 s
}

void tst_TimeLine::selectTimeAndNeighbours()
{
    const ArchiveRecordPtr a = record(at(9, 0), 1800000);
    const ArchiveRecordPtr b = record(at(9, 30), 1800000);
    m_line->setRecords({a, b});
    // Setting records moves the current time to the first record's start.
    QCOMPARE(m_line->currentTime(), a->start);
    // The end is exclusive: 9:30 belongs to the second record only.
    QCOMPARE(m_line->findRecord(at(9, 30)), 1);
    // 10:00 is b's exclusive end and no record starts there.
    QCOMPARE(m_line->findRecord(at(10, 0)), -1);
    QSignalSpy found(m_line, &TimeLine::recordSelected);
    QSignalSpy notFound(m_line, &TimeLine::recordNotFound);
    // The first call falls in no record and emits recordNotFound; the second falls inside a and
    // emits recordSelected.
    m_line->selectTime(at(10, 0));
    m_line->selectTime(at(9, 10));
    QCOMPARE(notFound.count(), 1);
    QCOMPARE(found.count(), 1);
    // The first record has no previous and the last no next: both give a null pointer.
    QCOMPARE(m_line->prevRecord(0), ArchiveRecordPtr());
    QCOMPARE(m_line->nextRecord(1), ArchiveRecordPtr());
    QCOMPARE(m_line->nextRecord(0), b);
    QCOMPARE(m_line->prevRecord(1), a);
    // clear() empties the records and resets the current time to 0.
    m_line->clear();
    QCOMPARE(m_line->currentTime(), int64_t(0));
    QCOMPARE(m_line->firstRecord(), ArchiveRecordPtr());
}

void tst_TimeLine::lastLabelReads2400()
{
    auto labels = m_line->rulerLabels();
    QVERIFY(labels.size() >= 2);
    QCOMPARE(labels.front().second, QString("00:00"));
    // The day's end is labelled 24:00, not wrapped round to 00:00.
    QCOMPARE(labels.back().second, QString("24:00"));
    m_line->setAnchorX(500);
    for (int i = 0; i < 60; ++i)
        m_line->zoom(true);
    labels = m_line->rulerLabels();
    QCOMPARE(labels.back().second, QString("24:00"));
    // Even at the deepest zoom a 00:00 label may only stand near the left, below x 100, where the
    // day starts.
    for (const auto &label : labels)
        QVERIFY2(label.second != "00:00" || label.first < 100, "no 00:00 at the end of the day");
    // Painting the deepest zoom goes through without trouble.
    QImage image(kWidth, 40, QImage::Format_RGB32);
    m_line->render(&image);
}

void tst_TimeLine::labelsInsideTheStrip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("steps"); // zoom steps in about the anchor
    // Each row gives strip width, anchor x and how many steps in about it; the zoomed rows put the
    // anchor on the left edge, the right edge and the middle.
    QTest::newRow("whole day") << kWidth << 0 << 0;
    QTest::newRow("narrow strip") << 300 << 0 << 0;
    QTest::newRow("zoomed at the start") << kWidth << 0 << 12;
    QTest::newRow("zoomed at the end") << kWidth << kWidth << 12;
    QTest::newRow("zoomed in the middle") << kWidth << kWidth / 2 << 30;
}

void tst_TimeLine::labelsInsideTheStrip()
{
    QFETCH(int, width);
    QFETCH(int, anchor);
    QFETCH(int, steps);
    resizeTo(width);
    m_line->setAnchorX(anchor);
    for (int i = 0; i < steps; ++i)
        m_line->zoom(true);
    const QVariantList texts = m_line->paintedTexts();
    QVERIFY(!texts.isEmpty());
    // Each painted text is a map with its "rect" and "text"; every rect must lie wholly inside the
    // strip, 40 px high.
    for (const QVariant &text : texts) {
        const QVariantMap map = text.toMap();
        const QRect rect = map.value("rect").toRect();
        QVERIFY2(QRect(0, 0, width, 40).contains(rect),
                 qPrintable(QString("%1 at %2..%3 in %4 px")
                                    .arg(map.value("text").toString())
                                    .arg(rect.left())
                                    .arg(rect.right())
                                    .arg(width)));
    }
}

void tst_TimeLine::resizeUndoesZoom()
{
    m_line->setAnchorX(500);
    m_line->zoom(true);
    // Any resize drops the zoom: level 1, offset 0 and content as wide as the new strip.
    resizeTo(800);
    QCOMPARE(m_line->zoomLevel(), 1.0f);
    QCOMPARE(m_line->offset(), 0);
    QCOMPARE(m_line->contentWidth(), 800);
}

QTEST_MAIN(tst_TimeLine)
#include "tst_TimeLine.moc"
