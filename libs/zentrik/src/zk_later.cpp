// Calls of the recordings side (replay, record maps, downloads, record files
// and writer, stream saving, firmware and configuration files). This build
// does not implement them: each logs and returns ZK_ERR_NOT_SUPPORTED, or 0
// where the caller reads 0 as "no handle".
#include "zk_internal.h"

using namespace zk;

extern "C" {

// Each stub ignores its unnamed arguments, so no pointer is read or checked. notSupported logs
// "<name>: not supported in this build" at level 1, if a log sink is set and its level allows, and
// returns ZK_ERR_NOT_SUPPORTED.
ZK_API int ZK_StartSaveStream(int, const char *, int, int) { return notSupported("ZK_StartSaveStream"); }
ZK_API int ZK_StopSaveStream(int) { return notSupported("ZK_StopSaveStream"); }
ZK_API int ZK_StartSaveStreamById(const char *, const char *, int) { return notSupported("ZK_StartSaveStreamById"); }
ZK_API int ZK_StopSaveStreamById(const char *) { return notSupported("ZK_StopSaveStreamById"); }
ZK_API int ZK_NotifyRecordStart(int, int, int, int) { return notSupported("ZK_NotifyRecordStart"); }

// The string given to notSupported names the exported function so that the log line identifies the
// call; a new stub keeps that pairing.
ZK_API int ZK_StartReplay(int, int, const char *) { return notSupported("ZK_StartReplay"); }
ZK_API int ZK_StartReplayById(const char *, const char *) { return notSupported("ZK_StartReplayById"); }
ZK_API int ZK_ControlReplay(int, int, int, int, const char *) { return notSupported("ZK_ControlReplay"); }
ZK_API int ZK_ControlReplayById(const char *, int, int, int) { return notSupported("ZK_ControlReplayById"); }
ZK_API int ZK_QueryRecordDay(int, int, const char *) { return notSupported("ZK_QueryRecordDay"); }
ZK_API int ZK_QueryRecordMonth(int, int, const char *) { return notSupported("ZK_QueryRecordMonth"); }
ZK_API int ZK_QueryRecordDayById(const char *, const char *) { return notSupported("ZK_QueryRecordDayById"); }
ZK_API int ZK_QueryRecordMonthById(const char *, const char *) { return notSupported("ZK_QueryRecordMonthById"); }
ZK_API int ZK_StartDownload(int, int, const char *, const char *, const char *)
{
    return notSupported("ZK_StartDownload");
}
ZK_API int ZK_StopDownload(int, int) { return notSupported("ZK_StopDownload"); }

// notSupported's error code is dropped here and its log line is the only trace, because callers
// test the returned handle rather than an error code.
ZK_API int ZK_OpenRecordFile(const char *, char *, char *)
{
    notSupported("ZK_OpenRecordFile");
    return 0; // 0 = no file handle
}
ZK_API int ZK_ReadRecordFrame(int, int *, char **, int *, int64_t *, int64_t *, int *)
{
    return notSupported("ZK_ReadRecordFrame");
}
ZK_API int ZK_SeekRecordFile(int, int) { return notSupported("ZK_SeekRecordFile"); }
ZK_API int ZK_GetRecordFilePosition(int) { return notSupported("ZK_GetRecordFilePosition"); }
ZK_API int ZK_CloseRecordFile(int) { return notSupported("ZK_CloseRecordFile"); }
ZK_API int ZK_GetRecordTimeFromFile(const char *) { return notSupported("ZK_GetRecordTimeFromFile"); }
// This follows the same pattern as ZK_OpenRecordFile: the file-name callback and its user pointer
// are never stored or called.
ZK_API int ZK_StartRecordWriter(const ZK_MediaHeader *, const char *, int, int, int, ZK_FileNameCallback, void *)
{
    notSupported("ZK_StartRecordWriter");
    return 0; // 0 = no writer
}
// Each frame pushed gets ZK_ERR_NOT_SUPPORTED and one log line, subject to the log level.
ZK_API int ZK_Loc_InputRecordStream(int, const char *, int, int, int, double)
{
    return notSupported("ZK_Loc_InputRecordStream");
}
ZK_API int ZK_StopRecordWriter(int) { return notSupported("ZK_StopRecordWriter"); }

// These calls take a log-in handle, but no session is looked up, so an unknown handle gets the
// same error as a known one.
ZK_API int ZK_UpgradeFirmware(int, const char *) { return notSupported("ZK_UpgradeFirmware"); }
ZK_API int ZK_GetUpgradeProgress(int) { return notSupported("ZK_GetUpgradeProgress"); }
ZK_API int ZK_UploadConfigFile(int, const char *) { return notSupported("ZK_UploadConfigFile"); }
ZK_API int ZK_DownloadConfigFile(int, const char *) { return notSupported("ZK_DownloadConfigFile"); }

} // extern "C"
