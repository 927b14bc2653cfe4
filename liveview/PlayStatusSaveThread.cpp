#include "liveview/PlayStatusSaveThread.h"

#include "liveview/MainviewVideoWidget.h"

void PlayStatusSaveThread::run()
{
    if (m_grid)
        m_grid->runPlayStatusSave();
}
