// Rebuilding the grid from the stored play status; the work is
// PlayStatusKeeper's. GUI thread only.
#include "liveview/MainviewVideoWidget.h"

#include "liveview/PlayStatusKeeper.h"

void MainviewVideoWidget::restorePlayStatus(int force)
{
    PlayStatusKeeper().restore(this, force);
}

void MainviewVideoWidget::RestoreRecentlyPlayStatus()
{
    restorePlayStatus(0);
}

int MainviewVideoWidget::restoreRecorderChannels(LiveDevice *recorder, int force)
{
    return PlayStatusKeeper().restoreRecorderChannels(this, recorder, force);
}
