// The record configuration block (reply 700, root RecordConfig): common
// storage settings, the scheduled recording with its weekly time spans, and
// recording and snapshot per trigger. Every field is the attribute's text as
// the cache stores it (UTF-8 of the device's Latin-1 bytes), empty until a
// reply fills it. The same block serves the camera's cache and, through
// readRecordConfig, any other holder of a RecordConfig text.
#pragma once

#include <QStringList>

#include <string>

struct RecordConfigBlock
{
    // Common
    std::string m_LocalEnable_rc;
    std::string m_StorageSequence_rc;
    std::string m_RemoteEnable_rc;
    std::string m_MountParam_rc;
    std::string m_StoragePolicy_rc;
    std::string m_RecordFileSize_rc;
    // ScheduleRecord
    std::string m_Stream_rc_sr;
    std::string m_FileFormat_rc_sr;
    std::string m_MediaType_rc_sr;
    std::string m_LocalStore_rc_sr;
    std::string m_RemoteStore_rc_sr;
    std::string m_JpegInterval_rc_sr;
    std::string m_FtpUpload_rc_sr;
    std::string m_EmailUpload_rc_sr;
    std::string m_Day_rc_sr;            // Day of the last Workday read
    QStringList m_EnableTimeList_rc_sr; // "Day;StartTime;EndTime" per span, in reply order
    // MotionDetectRecord
    std::string m_Stream_rc_mdr;
    std::string m_FileFormat_rc_mdr;
    std::string m_MediaType_rc_mdr;
    std::string m_PreRecordTime_rc_mdr;
    std::string m_RecordTime_rc_mdr;
    std::string m_LocalStore_rc_mdr;
    std::string m_RemoteStore_rc_mdr;
    std::string m_FtpUpload_rc_mdr;
    std::string m_EmailUpload_rc_mdr;
    // MotionDetectCapture
    std::string m_PreTakeTime_rc_mdc;
    std::string m_TotalTakeTime_rc_mdc;
    std::string m_LocalStore_rc_mdc;
    std::string m_RemoteStore_rc_mdc;
    std::string m_FtpUpload_rc_mdc;
    std::string m_EmailUpload_rc_mdc;
    // InputAlarmRecord
    std::string m_Stream_rc_iar;
    std::string m_FileFormat_rc_iar;
    std::string m_MediaType_rc_iar;
    std::string m_PreRecordTime_rc_iar;
    std::string m_RecordTime_rc_iar;
    std::string m_LocalStore_rc_iar;
    std::string m_RemoteStore_rc_iar;
    std::string m_FtpUpload_rc_iar;
    std::string m_EmailUpload_rc_iar;
    // InputAlarmCapture
    std::string m_PreTakeTime_rc_iac;
    std::string m_TotalTakeTime_rc_iac;
    std::string m_LocalStore_rc_iac;
    std::string m_RemoteStore_rc_iac;
    std::string m_FtpUpload_rc_iac;
    std::string m_EmailUpload_rc_iac;
    // LinkdownRecord
    std::string m_Stream_rc_lr;
    std::string m_FileFormat_rc_lr;
    std::string m_MediaType_rc_lr;
    std::string m_PreRecordTime_rc_lr;
    std::string m_RecordTime_rc_lr;
    std::string m_LocalStore_rc_lr;
    std::string m_RemoteStore_rc_lr;
    std::string m_FtpUpload_rc_lr;
    std::string m_EmailUpload_rc_lr;
    // LinkdownCapture
    std::string m_PreTakeTime_rc_lc;
    std::string m_TotalTakeTime_rc_lc;
    std::string m_LocalStore_rc_lc;
    std::string m_RemoteStore_rc_lc;
    std::string m_FtpUpload_rc_lc;
    std::string m_EmailUpload_rc_lc;
};
