#include "liveview/PlayStatusSaveThread.h"

#include "common/Globals.h"
#include "common/LogCategories.h"
#include "liveview/MainviewVideoWidget.h"

#include <QDebug>

void PlayStatusSaveThread::run()
{
    // Only the save on this thread says so; the save at shutdown runs
    // directly and stays quiet.
    qCDebug(lcLive) << (g_loginType == LoginType::Platform
                                ? "!!!PlayStatusSaveThread SaveRecentlyPlayStatus_Cloud"
                                : "!!!PlayStatusSaveThread SaveRecentlyPlayStatus");
    if (m_grid)
        m_grid->runPlayStatusSave();
}
