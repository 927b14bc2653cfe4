// Parser of the record configuration block (700, RecordConfig). The parse
// itself takes the block to fill, so the camera's cache and a recorder's
// channel read the same text the same way.
#include "devconfig/ConfigReply.h"
#include "devconfig/RemoteConfigData.h"

#include <vector>

namespace {

// A section: its element, the two attributes it must carry to be read, and
// its fields in order (each from the attribute of the same name).
struct Section
{
    // Tag name of the RecordConfig child element that this section reads.
    const char *element;
    // Both gate attributes must exist on the element. Otherwise the whole section is skipped and
    // its fields keep their values.
    const char *gate1;
    const char *gate2;
    // Each Field pairs an attribute name with a pointer into the block passed to sectionsOf.
    std::vector<ConfigReply::Field> fields;
};

// The returned sections hold pointers into r, so they are usable only while r lives. They are
// rebuilt on every parse so that each call writes into the block it was given.
std::vector<Section> sectionsOf(RecordConfigBlock &r)
{
    // Gates differ per section. For example, Common needs LocalEnable and StorageSequence,
    // MotionDetectRecord needs RecordTime and PreRecordTime, and every Capture section needs
    // PreTakeTime and TotalTakeTime.
    return {
            {"Common",
             "LocalEnable",
             "StorageSequence",
             {{"LocalEnable", &r.m_LocalEnable_rc},
              {"StorageSequence", &r.m_StorageSequence_rc},
              {"RemoteEnable", &r.m_RemoteEnable_rc},
              {"MountParam", &r.m_MountParam_rc},
              {"StoragePolicy", &r.m_StoragePolicy_rc},
              {"RecordFileSize", &r.m_RecordFileSize_rc}}},
            {"ScheduleRecord",
             "FileFormat",
             "MediaType",
             {{"Stream", &r.m_Stream_rc_sr},
              {"FileFormat", &r.m_FileFormat_rc_sr},
              {"MediaType", &r.m_MediaType_rc_sr},
              {"LocalStore", &r.m_LocalStore_rc_sr},
              {"RemoteStore", &r.m_RemoteStore_rc_sr},
              {"JpegInterval", &r.m_JpegInterval_rc_sr},
              {"FtpUpload", &r.m_FtpUpload_rc_sr},
              {"EmailUpload", &r.m_EmailUpload_rc_sr}}},
            {"MotionDetectRecord",
             "RecordTime",
             "PreRecordTime",
             {{"Stream", &r.m_Stream_rc_mdr},
              {"FileFormat", &r.m_FileFormat_rc_mdr},
              {"MediaType", &r.m_MediaType_rc_mdr},
              {"PreRecordTime", &r.m_PreRecordTime_rc_mdr},
              {"RecordTime", &r.m_RecordTime_rc_mdr},
              {"LocalStore", &r.m_LocalStore_rc_mdr},
              {"RemoteStore", &r.m_RemoteStore_rc_mdr},
              {"FtpUpload", &r.m_FtpUpload_rc_mdr},
              {"EmailUpload", &r.m_EmailUpload_rc_mdr}}},
            {"MotionDetectCapture",
             "PreTakeTime",
             "TotalTakeTime",
             {{"PreTakeTime", &r.m_PreTakeTime_rc_mdc},
              {"TotalTakeTime", &r.m_TotalTakeTime_rc_mdc},
              {"LocalStore", &r.m_LocalStore_rc_mdc},
              {"RemoteStore", &r.m_RemoteStore_rc_mdc},
              {"FtpUpload", &r.m_FtpUpload_rc_mdc},
              {"EmailUpload", &r.m_EmailUpload_rc_mdc}}},
            {"InputAlarmRecord",
             "PreRecordTime",
             "MediaType",
             {{"Stream", &r.m_Stream_rc_iar},
              {"FileFormat", &r.m_FileFormat_rc_iar},
              {"MediaType", &r.m_MediaType_rc_iar},
              {"PreRecordTime", &r.m_PreRecordTime_rc_iar},
              {"RecordTime", &r.m_RecordTime_rc_iar},
              {"LocalStore", &r.m_LocalStore_rc_iar},
              {"RemoteStore", &r.m_RemoteStore_rc_iar},
              {"FtpUpload", &r.m_FtpUpload_rc_iar},
              {"EmailUpload", &r.m_EmailUpload_rc_iar}}},
            {"InputAlarmCapture",
             "PreTakeTime",
             "TotalTakeTime",
             {{"PreTakeTime", &r.m_PreTakeTime_rc_iac},
              {"TotalTakeTime", &r.m_TotalTakeTime_rc_iac},
              {"LocalStore", &r.m_LocalStore_rc_iac},
              {"RemoteStore", &r.m_RemoteStore_rc_iac},
              {"FtpUpload", &r.m_FtpUpload_rc_iac},
              {"EmailUpload", &r.m_EmailUpload_rc_iac}}},
            {"LinkdownRecord",
             "FileFormat",
             "MediaType",
             {{"Stream", &r.m_Stream_rc_lr},
              {"FileFormat", &r.m_FileFormat_rc_lr},
              {"MediaType", &r.m_MediaType_rc_lr},
              {"PreRecordTime", &r.m_PreRecordTime_rc_lr},
              {"RecordTime", &r.m_RecordTime_rc_lr},
              {"LocalStore", &r.m_LocalStore_rc_lr},
              {"RemoteStore", &r.m_RemoteStore_rc_lr},
              {"FtpUpload", &r.m_FtpUpload_rc_lr},
              {"EmailUpload", &r.m_EmailUpload_rc_lr}}},
            {"LinkdownCapture",
             "PreTakeTime",
             "TotalTakeTime",
             {{"PreTakeTime", &r.m_PreTakeTime_rc_lc},
              {"TotalTakeTime", &r.m_TotalTakeTime_rc_lc},
              {"LocalStore", &r.m_LocalStore_rc_lc},
              {"RemoteStore", &r.m_RemoteStore_rc_lc},
              {"FtpUpload", &r.m_FtpUpload_rc_lc},
              {"EmailUpload", &r.m_EmailUpload_rc_lc}}},
    };
}

// ScheduleRecord's weekly spans: each EnableTimeList starts the list again;
// every TimeSpan adds "Day;StartTime;EndTime" with its Workday's Day.
void readSchedule(const QDomElement &schedule, RecordConfigBlock &r)
{
    // Tag names are compared exactly here, and only EnableTimeList children of ScheduleRecord are
    // walked.
    for (QDomElement list = schedule.firstChildElement(); !list.isNull();
         list = list.nextSiblingElement()) {
        if (list.tagName() != QLatin1String("EnableTimeList"))
            continue;
        r.m_EnableTimeList_rc_sr.clear();
        for (QDomElement day = list.firstChildElement(); !day.isNull();
             day = day.nextSiblingElement()) {
            if (day.tagName() != QLatin1String("Workday"))
                continue;
            // The Day text is kept as a QString for building entries and is also stored, so after
            // the loop m_Day_rc_sr holds the Day of the last Workday read.
            const QString dayText = day.attribute(QStringLiteral("Day"));
            r.m_Day_rc_sr = dayText.toUtf8().toStdString();
            for (QDomElement span = day.firstChildElement(); !span.isNull();
                 span = span.nextSiblingElement()) {
                if (span.tagName() != QLatin1String("TimeSpan"))
                    continue;
                // For example, Workday Day="1" with TimeSpan StartTime="08:00" EndTime="18:00"
                // appends "1;08:00;18:00". A missing StartTime or EndTime leaves an empty part
                // between the semicolons.
                r.m_EnableTimeList_rc_sr.append(
                        dayText + QLatin1Char(';') + span.attribute(QStringLiteral("StartTime"))
                        + QLatin1Char(';') + span.attribute(QStringLiteral("EndTime")));
            }
        }
    }
}

} // namespace

int RemoteConfigData::readRecordConfig(const char *xml, RecordConfigBlock &r)
{
    const ConfigReply reply(xml, "RecordConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    if (reply.root().firstChild().isNull())
        return MissingElement;
    // Built against the r passed in, so every caller's block is filled by the same table.
    const std::vector<Section> sections = sectionsOf(r);
    // Children are visited in document order. A repeated section tag that passes its gate is read
    // again, and its values replace the earlier ones.
    for (QDomElement e = reply.root().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        for (const Section &s : sections) {
            // The first section whose element name matches handles the child. A tag that matches
            // no section falls through and is ignored.
            if (e.tagName() != QLatin1String(s.element))
                continue;
            // Both gates are checked before any field is written, so a section is never half
            // updated.
            if (!e.hasAttribute(QLatin1String(s.gate1)) || !e.hasAttribute(QLatin1String(s.gate2)))
                break; // skipped whole, its fields as they were
            // Every field of a gated section is assigned, in table order, from the attribute of
            // its name.
            for (const ConfigReply::Field &f : s.fields)
                *f.field = ConfigReply::text(e, f.attribute);
            // The weekly schedule is read only for a ScheduleRecord that passed its gate, after
            // its flat fields.
            if (e.tagName() == QLatin1String("ScheduleRecord"))
                readSchedule(e, r);
            break;
        }
    }
    // Parsed is returned even if no child matched a section.
    return Parsed;
}

int RemoteConfigData::dealRecordConfigXml(const char *xml)
{
    // Fills the member block record. readRecordConfig is the entry point for filling any other
    // RecordConfigBlock.
    return readRecordConfig(xml, record);
}
