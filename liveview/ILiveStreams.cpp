/*
 * Holds the one stream manager the live view uses; it is read and replaced only on the GUI thread.
 */
#include "liveview/ILiveStreams.h"

namespace {
ILiveStreams *g_liveStreams = nullptr; // GUI thread only
} // namespace

ILiveStreams *liveStreams()
{
    return g_liveStreams;
}

void setLiveStreams(ILiveStreams *streams)
{
    g_liveStreams = streams;
}
