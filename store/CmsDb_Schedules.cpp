// CmsDb: record strategy rows (tb_rec_sch).
#include "store/CmsDb.h"

#include "common/FixedText.h"
#include "store/RecordScheduleText.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteRecordset.h"
#include "store/SQLiteWait.h"

// Fills records from the user's tb_rec_sch rows. On entry *count is the array's capacity; on
// success it becomes the number of rows written. Example: a capacity of 4 with 6 stored rows sets
// *count to 6 and returns -2.
int CmsDb::getRecordSchedules(const char *uname, RecordScheduleInfo *records, int *count)
{
    const SQLiteWait wait;
    auto db = connection();
    // A null count is treated like a missing connection: -1, and nothing is written.
    if (!db || !count)
        return -1;
    auto rs = db->query("SELECT * FROM tb_rec_sch WHERE uname=?", {fieldText(uname)});
    // A read that failed is not an empty list: the caller would take the user for a new one.
    if (rs->failed())
        return rs->result();
    // The size check comes before any copy, so a -2 leaves every record as the caller passed it.
    if (rs->rowCount() > *count) {
        *count = rs->rowCount();
        return -2;
    }
    int n = 0;
    for (; !rs->eof(); rs->next(), ++n) {
        // Columns are read by position from SELECT *, following the table's column order: 6
        // storage path, 12 week, 13 devices. Reordering the table's columns would shift every
        // field.
        RecordScheduleInfo &r = records[n];
        r.id = rs->getInt(0);
        // The result is cleared so that a record left over from an earlier failed save does not
        // keep its failure.
        r.storeResult = 0;
        copyToField(r.name, rs->getString(1));
        r.sch_type = rs->getInt(2);
        r.turn_on = rs->getInt(3);
        r.storage_type = rs->getInt(4);
        r.trigger_type = rs->getInt(5);
        RecordScheduleText::parsePaths(rs->getString(6), r);
        r.time_file = rs->getInt(7);
        r.pre_record_time = rs->getInt(8);
        r.alarm_record_time = rs->getInt(9);
        r.audio_record = rs->getInt(10);
        r.file_type = rs->getInt(11);
        RecordScheduleText::parseWeek(rs->getString(12), r);
        RecordScheduleText::parseDevices(rs->getString(13), r);
    }
    *count = n;
    return 0;
}

// Records with id 0 are inserted and the others updated. Each record's outcome goes into its own
// storeResult, and the call returns 0 once a connection exists.
int CmsDb::saveRecordSchedules(const char *uname, RecordScheduleInfo *records, int count)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db)
        return -1;
    for (int i = 0; i < count; ++i) {
        RecordScheduleInfo &r = records[i];
        if (!RecordScheduleText::storable(r)) {
            r.storeResult = -2;
            continue;
        }
        // The order of values matches both the SET list and the INSERT column list. An update
        // appends id and uname; an insert appends uname only.
        SQLiteValues values = {fieldText(r.name),
                               r.sch_type,
                               r.turn_on,
                               r.storage_type,
                               r.trigger_type,
                               RecordScheduleText::buildPaths(r),
                               r.time_file,
                               r.pre_record_time,
                               r.alarm_record_time,
                               r.audio_record,
                               r.file_type,
                               RecordScheduleText::buildWeek(r),
                               RecordScheduleText::buildDevices(r)};
        // The update also matches on uname, so it only touches the rows of this user.
        if (r.id != 0) {
            values.emplace_back(r.id);
            values.emplace_back(fieldText(uname));
            const int changed = db->execChanges(
                    "UPDATE tb_rec_sch SET name=?, sch_type=?, turn_on=?, storage_type=?, trigger_type=?, "
                    "storage_path=?, time_file=?, pre_record_time=?, alarm_record_time=?, audio_record=?, file_type=?, "
                    "schedule_time=?, dev_info=? WHERE id=? AND uname=?",
                    values);
            // Zero changed rows is not recorded as a failure; storeResult stays as it was.
            if (changed < 0)
                r.storeResult = changed;
            continue;
        }
        values.emplace_back(fieldText(uname));
        // The new row id is written back into r.id, so the next save of this record updates the
        // row instead of inserting a second one.
        const int64_t id = db->execInsert(
                "INSERT INTO tb_rec_sch(name, sch_type, turn_on, storage_type, trigger_type, storage_path, time_file, "
                "pre_record_time, alarm_record_time, audio_record, file_type, schedule_time, dev_info, uname) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                values);
        // A result of 0 becomes -1. A negative result, such as kStoreInUse, is passed on as it
        // stands.
        if (id > 0)
            r.id = int32_t(id);
        else
            r.storeResult = id < 0 ? int32_t(id) : -1;
    }
    return 0;
}

int CmsDb::deleteRecordSchedule(const char *uname, RecordScheduleInfo *records, int count)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db)
        return -1;
    for (int i = 0; i < count; ++i) {
        RecordScheduleInfo &r = records[i];
        // Records never stored (id 0) are skipped. A delete that matches no row leaves storeResult
        // alone.
        if (r.id == 0)
            continue;
        const int changed = db->execChanges("DELETE FROM tb_rec_sch WHERE id=? AND uname=?",
                                            {r.id, fieldText(uname)});
        if (changed < 0)
            r.storeResult = changed;
    }
    return 0;
}
