/*
 * Runs one device's record loop on its own thread. run returns at once if either pointer is null,
 * and logs a std::exception instead of letting it leave the thread.
 */
#include "recording/RecordDevThread.h"

#include "common/LogWriter.h"
#include "recording/DeviceRecordState.h"
#include "recording/RecordManager.h"

#include <exception>

RecordDevThread::RecordDevThread(RecordManager *manager, std::shared_ptr<DeviceRecordState> state)
    : m_manager(manager)
    , m_state(std::move(state))
{
    setObjectName(QStringLiteral("RecordDevThread"));
}

void RecordDevThread::run()
{
    if (!m_manager || !m_state)
        return;
    try {
        m_manager->recordDevThread(m_state);
    } catch (const std::exception &e) {
        writeLog(0, "RecordDevThreadFunc: exception, msg=%s", e.what());
    }
}
