/*
 * Holds a replaceable pointer to the writer's call table and falls back to the library's table,
 * which is built once when the program loads.
 */
#include "recording/RecordWriterApi.h"

#include <atomic>

namespace {

const RecordWriterApi g_library = libraryRecordWriterApi();
// Atomic, so device threads always load a whole pointer; whatever table is set must stay alive
// while it is in use.
std::atomic<const RecordWriterApi *> g_api{nullptr};

} // namespace

RecordWriterApi libraryRecordWriterApi()
{
    RecordWriterApi api;
    api.startWriter = &ZK_StartRecordWriter;
    api.inputFrame = &ZK_Loc_InputRecordStream;
    api.stopWriter = &ZK_StopRecordWriter;
    return api;
}

const RecordWriterApi &recordWriterApi()
{
    const RecordWriterApi *api = g_api.load();
    return api ? *api : g_library;
}

void setRecordWriterApi(const RecordWriterApi *api)
{
    g_api.store(api);
}
