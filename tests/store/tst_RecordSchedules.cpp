// Record strategy rows: the texts the lists are flattened into, and the
// store's insert / update / read / delete of tb_rec_sch.
#include "common/AppSettings.h"
#include "store/CmsDb.h"
#include "store/RecordScheduleText.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteRecordset.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Zero-filled so every count starts at 0 and every char array is an empty string, which the add
// helpers and the memcmp comparisons rely on.
std::unique_ptr<RecordScheduleInfo> blank()
{
    auto r = std::make_unique<RecordScheduleInfo>();
    memset(r.get(), 0, sizeof *r);
    return r;
}

// Appends at index range_count, so a day's ranges keep their insertion order; day 0 is Monday.
void addRange(RecordScheduleInfo &r, int day, int start, int end)
{
    RecordScheduleDay &d = r.schedule_time[day];
    d.ranges[d.range_count].start = int16_t(start);
    d.ranges[d.range_count].end = int16_t(end);
    ++d.range_count;
}

// Appends at index iDevCount and copies id into devId.
void addDevice(RecordScheduleInfo &r, const char *id, int type, int channel, int stream)
{
    RecordScheduleDevice &d = r.dev_info[r.iDevCount++];
    strcpy(d.devId, id);
    d.type = type;
    d.channel = channel;
    d.streamType = stream;
}

void addPath(RecordScheduleInfo &r, const char *path)
{
    strcpy(r.storage_path[r.iStoragePathCount++], path);
}

// The example strategy: Monday 0-600 and 720-1440, Wednesday 480-1080, two devices.
std::unique_ptr<RecordScheduleInfo> example()
{
    auto r = blank();
    strcpy(r->name, "Default Strategy");
    r->sch_type = 0;
    r->turn_on = 1;
    r->time_file = 10;
    r->pre_record_time = 3;
    r->alarm_record_time = 30;
    r->audio_record = 1;
    addPath(*r, "/srv/rec");
    // A path with non-ASCII bytes, to show that the text survives storage unchanged.
    addPath(*r, "/mnt/ädisk/rec");
    addRange(*r, 0, 0, 600);
    addRange(*r, 0, 720, 1440);
    addRange(*r, 2, 480, 1080);
    addDevice(*r, "192.168.1.20", 0, 0, 1);
    addDevice(*r, "CX90817263", 3, 2, 0);
    return r;
}

} // namespace

class TestRecordSchedules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        QCOMPARE(cms_db_open(m_dir.filePath("sched.db").toUtf8().constData(), 1), 0);
        // Turning off synchronous writes speeds up the test; the database lives only in the
        // temporary directory.
        CmsDb::instance()->connection()->execSQL("PRAGMA synchronous=OFF");
    }

    void textsOfTheExample()
    {
        auto r = example();
        // Seven day fields joined by commas, ranges within a day joined by '$', each range written
        // as start-end: Monday "0-600$720-1440", Tuesday empty, Wednesday "480-1080", then four
        // empty days. Devices are written as id$type$channel$stream joined by commas, and paths
        // are joined by commas.
        QCOMPARE(RecordScheduleText::buildWeek(*r), std::string("0-600$720-1440,,480-1080,,,,"));
        QCOMPARE(RecordScheduleText::buildDevices(*r),
                 std::string("192.168.1.20$0$0$1,CX90817263$3$2$0"));
        QCOMPARE(RecordScheduleText::buildPaths(*r), std::string("/srv/rec,/mnt/ädisk/rec"));
    }

    void parseWeek_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected"); // the week text of what was read
        QTest::newRow("example") << QByteArray("0-600$720-1440,,480-1080,,,,")
                                 << QByteArray("0-600$720-1440,,480-1080,,,,");
        // A start after its end is kept as given.
        QTest::newRow("reversed range kept")
                << QByteArray("600-0,,,,,,") << QByteArray("600-0,,,,,,");
        // Missing days come back empty: ",1-2" gives Tuesday 1-2 and five more empty days.
        QTest::newRow("fewer days") << QByteArray(",1-2") << QByteArray(",1-2,,,,,");
        // "5", the empty piece and "x-" are dropped, leaving Monday 1-2; for Tuesday, "3-4-9" is
        // read as 3-4.
        QTest::newRow("malformed pieces skipped")
                << QByteArray("5$1-2$$x-,3-4-9,,,,,") << QByteArray("1-2,3-4,,,,,");
        // Nine ranges are given and only the first eight are kept.
        QTest::newRow("more than eight ranges")
                << QByteArray("0-1$1-2$2-3$3-4$4-5$5-6$6-7$7-8$8-9,,,,,,")
                << QByteArray("0-1$1-2$2-3$3-4$4-5$5-6$6-7$7-8,,,,,,");
        QTest::newRow("empty") << QByteArray("") << QByteArray(",,,,,,");
    }

    void parseWeek()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        auto r = blank();
        RecordScheduleText::parseWeek(text.constData(), *r);
        QCOMPARE(QByteArray::fromStdString(RecordScheduleText::buildWeek(*r)), expected);
    }

    void parseDevicesAndPaths()
    {
        auto r = blank();
        // "a$1$2$3" is kept, empty pieces and "short$1$2" (three fields) are dropped, and
        // "b$0$0$1$extra" is kept with its fifth field ignored, giving two devices.
        RecordScheduleText::parseDevices("a$1$2$3,,short$1$2,b$0$0$1$extra,", *r);
        QCOMPARE(r->iDevCount, 2);
        QCOMPARE(QByteArray(r->dev_info[1].devId), QByteArray("b"));
        QCOMPARE(r->dev_info[0].streamType, 3);
        RecordScheduleText::parsePaths(",/a,,/b,", *r);
        QCOMPARE(r->iStoragePathCount, 2);
        QCOMPARE(QByteArray(r->storage_path[1]), QByteArray("/b"));
    }

    void storeReadUpdateDelete()
    {
        auto r = example();
        // The last argument is the record count; the store writes the new row id and a per-record
        // storeResult back into the record.
        QCOMPARE(cms_db_saveRecordSchedules("alice", r.get(), 1), 0);
        QVERIFY(r->id > 0);
        QCOMPARE(r->storeResult, 0);
        auto rs = CmsDb::instance()->connection()->query(
                "SELECT storage_path, schedule_time, dev_info, uname FROM tb_rec_sch WHERE id=?",
                {r->id});
        QCOMPARE(QByteArray(rs->getString(1)), QByteArray("0-600$720-1440,,480-1080,,,,"));
        QCOMPARE(QByteArray(rs->getString(2)), QByteArray("192.168.1.20$0$0$1,CX90817263$3$2$0"));
        QCOMPARE(QByteArray(rs->getString(3)), QByteArray("alice"));

        std::vector<RecordScheduleInfo> out(4);
        memset(out.data(), 0, out.size() * sizeof(RecordScheduleInfo));
        int count = 4;
        QCOMPARE(cms_db_getRecordSchedules("alice", out.data(), &count), 0);
        QCOMPARE(count, 1);
        // Comparing the whole struct byte for byte needs both sides zero-filled first, which is
        // why out is cleared before each read.
        QCOMPARE(memcmp(&out[0], r.get(), sizeof *r), 0);

        // Same record again: an update of that row, no new one.
        const int id = r->id;
        r->turn_on = 0;
        r->schedule_time[0].range_count = 0; // Monday and Tuesday without ranges
        // Saving a record that already has an id updates that row and keeps the id.
        QCOMPARE(cms_db_saveRecordSchedules("alice", r.get(), 1), 0);
        QCOMPARE(r->id, id);
        memset(out.data(), 0, out.size() * sizeof(RecordScheduleInfo));
        count = 4;
        QCOMPARE(cms_db_getRecordSchedules("alice", out.data(), &count), 0);
        QCOMPARE(count, 1);
        QCOMPARE(out[0].turn_on, 0);
        QCOMPARE(out[0].schedule_time[0].range_count, 0);
        QCOMPARE(out[0].schedule_time[2].range_count, 1);
        QCOMPARE(out[0].schedule_time[2].ranges[0].end, int16_t(1080));

        count = 4;
        // Rows belong to a user: bob sees none of alice's.
        QCOMPARE(cms_db_getRecordSchedules("bob", out.data(), &count), 0);
        QCOMPARE(count, 0);
        // Deleting another user's row still returns 0 but removes nothing, as alice's count below
        // shows.
        QCOMPARE(cms_db_deleteRecordSchedule("bob", r.get(), 1), 0); // not bob's row
        count = 0;
        // With a capacity of 0, the read returns -2 and sets count to the number of rows
        // available, here 1.
        QCOMPARE(cms_db_getRecordSchedules("alice", out.data(), &count), -2);
        QCOMPARE(count, 1);
        QCOMPARE(cms_db_deleteRecordSchedule("alice", r.get(), 1), 0);
        count = 4;
        QCOMPARE(cms_db_getRecordSchedules("alice", out.data(), &count), 0);
        QCOMPARE(count, 0);
    }

    void fullAndEmptyLists()
    {
        auto r = blank();
        strcpy(r->name, "full");
        for (int i = 0; i < kScheduleMaxDevices; ++i)
            addDevice(*r, ("127.0.0." + std::to_string(i)).c_str(), i % 4, i, i % 2);
        QCOMPARE(cms_db_saveRecordSchedules("carol", r.get(), 1), 0);
        auto back = blank();
        // A capacity of one record is enough, since carol has a single row.
        int count = 1;
        QCOMPARE(cms_db_getRecordSchedules("carol", back.get(), &count), 0);
        QCOMPARE(back->iDevCount, 256);
        QCOMPARE(back->iStoragePathCount, 0);
        QCOMPARE(QByteArray(back->dev_info[255].devId), QByteArray("127.0.0.255"));
        QCOMPARE(back->dev_info[255].channel, 255);
        auto rs = CmsDb::instance()->connection()->query(
                "SELECT storage_path FROM tb_rec_sch WHERE id=?", {r->id});
        // A record with no paths stores an empty string in storage_path.
        QCOMPARE(QByteArray(rs->getString(0)), QByteArray(""));
    }

    void separatorsInListsAreRefused()
    {
        auto withComma = example();
        strcpy(withComma->storage_path[1], "/mnt/a,b");
        auto withDollar = example();
        strcpy(withDollar->dev_info[0].devId, "cam$1");
        auto fine = example();
        RecordScheduleInfo *records[] = {withComma.get(), withDollar.get(), fine.get()};
        // Each save call returns 0 even when its record is refused; the refusal shows only in that
        // record's storeResult.
        for (RecordScheduleInfo *r : records)
            QCOMPARE(cms_db_saveRecordSchedules("dave", r, 1), 0);
        // A comma inside a path, like a '$' inside a device id, would split the list text, so that
        // record gets storeResult -2 and keeps id 0.
        QCOMPARE(withComma->storeResult, -2);
        QCOMPARE(withComma->id, 0);
        QCOMPARE(withDollar->storeResult, -2);
        QVERIFY(fine->id > 0);
        int count = 0;
        // A null buffer with a count of 0 only reports the row count: -2 and 1, since only the
        // fine record was stored.
        QCOMPARE(cms_db_getRecordSchedules("dave", nullptr, &count), -2);
        QCOMPARE(count, 1);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestRecordSchedules)
#include "tst_RecordSchedules.moc"
