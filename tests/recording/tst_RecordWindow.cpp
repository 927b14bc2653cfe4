// When a strategy records: the weekly table against local date and time.
#include "recording/RecordWindow.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// The zero fill gives every day a range_count of 0, so a fresh week records at no time until
// addRange adds something.
std::unique_ptr<RecordScheduleInfo> week()
{
    auto rec = std::make_unique<RecordScheduleInfo>();
    std::memset(rec.get(), 0, sizeof *rec);
    return rec;
}

// Appends at the day's current range_count, so ranges are stored in call order; minutes are
// narrowed to int16_t.
void addRange(RecordScheduleInfo &rec, int day, int start, int end)
{
    RecordScheduleDay &d = rec.schedule_time[day];
    d.ranges[d.range_count].start = int16_t(start);
    d.ranges[d.range_count].end = int16_t(end);
    ++d.range_count;
}

} // namespace

class tst_RecordWindow : public QObject
{
    Q_OBJECT

private slots:
    void window_data();
    void window();
    void daylightSavingDays_data();
    void daylightSavingDays();
};

// Element 0 of schedule_time is the Monday of these rows and element 6 its Sunday. Seconds are
// ignored: only the whole minute is compared, and a range end is inclusive.
void tst_RecordWindow::window_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("inside");
    // Monday {480, 1080}; Tuesday nothing; Wednesday {0, 1440};
    // Thursday {60, 1440}; Sunday {0, 59} after an unused range count.
    const QDate monday(2025, 3, 3);
    QTest::newRow("Monday 08:00, first minute") << QDateTime(monday, QTime(8, 0)) << true;
    // 07:59:59 is minute 479, one short of the range's start at 480.
    QTest::newRow("Monday 07:59") << QDateTime(monday, QTime(7, 59, 59)) << false;
    // 18:00:59 is still minute 1080, the inclusive end, so it is inside; 18:01 is minute 1081 and
    // falls outside.
    QTest::newRow("Monday 18:00, last minute") << QDateTime(monday, QTime(18, 0, 59)) << true;
    QTest::newRow("Monday 18:01") << QDateTime(monday, QTime(18, 1)) << false;
    QTest::newRow("Tuesday without ranges") << QDateTime(monday.addDays(1), QTime(12, 0)) << false;
    QTest::newRow("Wednesday 00:00") << QDateTime(monday.addDays(2), QTime(0, 0)) << true;
    QTest::newRow("Wednesday 23:59") << QDateTime(monday.addDays(2), QTime(23, 59, 59)) << true;
    // Thursday's range starts at minute 60, so minute 0 and minute 59 are outside and 01:00
    // (minute 60) is inside.
    QTest::newRow("midnight into Thursday {60, 1440}")
            << QDateTime(monday.addDays(3), QTime(0, 0)) << false;
    QTest::newRow("Thursday 00:59") << QDateTime(monday.addDays(3), QTime(0, 59)) << false;
    QTest::newRow("Thursday 01:00") << QDateTime(monday.addDays(3), QTime(1, 0)) << true;
    // 00:30 is minute 30, inside {0, 59}. At 01:00 (minute 60), the {60, 1440} stored in ranges[1]
    // would match, but range_count is 1, so the answer is false.
    QTest::newRow("Sunday uses element 6") << QDateTime(monday.addDays(6), QTime(0, 30)) << true;
    QTest::newRow("Sunday 01:00") << QDateTime(monday.addDays(6), QTime(1, 0)) << false;
    // A default QDateTime is invalid and never counts as inside.
    QTest::newRow("invalid") << QDateTime() << false;
}

void tst_RecordWindow::window()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, inside);
    auto rec = week();
    addRange(*rec, 0, 480, 1080);
    addRange(*rec, 2, 0, 1440);
    addRange(*rec, 3, 60, 1440);
    addRange(*rec, 6, 0, 59);
    // A range beyond the count is not looked at.
    rec->schedule_time[6].ranges[1] = {60, 1440};
    QCOMPARE(isInsideSchedule(*rec, now), inside);
}

// Minutes are wall-clock minutes: a day of 23 or 25 hours is an abstract
// 86,400-second day like any other.
void tst_RecordWindow::daylightSavingDays_data()
{
    // Each row is a wall-clock time on a day in a real zone, with the minute it must map to: hours
    // × 60 + minutes, e.g. 03:30 → 210, even on a day whose length is not 24 hours.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("minute");
    QTest::newRow("spring forward, 03:30")
            << QByteArray("Europe/Berlin") << QDate(2025, 3, 30) << QTime(3, 30) << 210;
    QTest::newRow("fall back, 23:59")
            << QByteArray("Europe/Berlin") << QDate(2025, 10, 26) << QTime(23, 59) << 1439;
    QTest::newRow("fall back, 12:00")
            << QByteArray("Europe/Berlin") << QDate(2025, 10, 26) << QTime(12, 0) << 720;
    QTest::newRow("ordinary day") << QByteArray("Europe/Berlin") << QDate(2025, 6, 2)
                                  << QTime(3, 30) << 210;
}

void tst_RecordWindow::daylightSavingDays()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    QFETCH(QTime, time);
    QFETCH(int, minute);
    // Building the time in the named zone requires the system's zone data; isValid guards against
    // a time the zone cannot represent.
    const QDateTime local(day, time, QTimeZone(zone));
    QVERIFY(local.isValid());
    QCOMPARE(scheduleMinute(local.time()), minute);
    auto rec = week();
    // A one-minute range {m, m} must contain the time, and moving it to {m+1, m+1} must not. This
    // shows the check compares the wall-clock minute, not seconds elapsed since midnight. For
    // 23:59 the shifted range is 1440, which still fits int16_t.
    addRange(*rec, scheduleDayIndex(day), minute, minute);
    QVERIFY(isInsideSchedule(*rec, local));
    rec->schedule_time[scheduleDayIndex(day)].ranges[0]
            = {int16_t(minute + 1), int16_t(minute + 1)};
    QVERIFY(!isInsideSchedule(*rec, local));
}

// No widgets are involved, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(tst_RecordWindow)
#include "tst_RecordWindow.moc"
