// The device library's record writer, the only library calls of the record
// engine: one small table, so tests can put a fake in and the library's
// call tables can later become one.
//
// Thread: the record engine's device threads (the writer's file-name
// callback runs on the writer's own thread).
#pragma once

#include "zentrik.h"

struct RecordWriterApi
{
    // ZK_StartRecordWriter: writer handle, 0 on failure.
    int (*startWriter)(const ZK_MediaHeader *header,
                       const char *folder,
                       int fileSeconds,
                       int reserved,
                       int stream,
                       ZK_FileNameCallback fileName,
                       void *user)
            = nullptr;
    // ZK_Loc_InputRecordStream: 0 when taken.
    int (*inputFrame)(
            int writer, const char *data, int length, int isVideo, int frameType, double timestamp)
            = nullptr;
    // ZK_StopRecordWriter: returns with the file closed; no file-name callback follows.
    int (*stopWriter)(int writer) = nullptr;
};

// The table in use (the library's unless replaced).
const RecordWriterApi &recordWriterApi();
// Null restores the library's. Set while no writer is open.
void setRecordWriterApi(const RecordWriterApi *api);
RecordWriterApi libraryRecordWriterApi();
