/*
 * Runs one strategy's recording on its own QThread: run() hands the name to
 * RecordManager::recordSchedule and logs any std::exception it throws instead of letting it leave
 * the thread.
 */
#include "recording/RecordThread.h"

#include "common/LogWriter.h"
#include "recording/RecordManager.h"

#include <exception>

RecordThread::RecordThread(RecordManager *manager, const QString &schName)
    : m_manager(manager)
    , m_schName(schName)
{
    setObjectName(QStringLiteral("RecordThread"));
}

void RecordThread::run()
{
    if (!m_manager)
        return;
    try {
        m_manager->recordSchedule(m_schName);
    } catch (const std::exception &e) {
        writeLog(0, "RecordThreadFunc, exception, msg=%s", e.what());
    }
}
