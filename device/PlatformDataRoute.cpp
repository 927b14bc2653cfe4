/*
 * Holds the current receiver of platform data in one atomic function pointer. claim() stores it
 * with release ordering, and receiver() and route() load it with acquire ordering. route()
 * forwards each call to the receiver, or returns -1 when none is set.
 */
#include "device/PlatformDataRoute.h"

#include <atomic>

namespace {

std::atomic<ZK_PlatformDataCallback> g_receiver{nullptr};

} // namespace

namespace platformdata {

int route(const char *cloudId, int type, const char *data, int length, ZK_FrameInfo *info)
{
    const ZK_PlatformDataCallback receiver = g_receiver.load(std::memory_order_acquire);
    return receiver ? receiver(cloudId, type, data, length, info) : -1;
}

void claim(ZK_PlatformDataCallback receiver)
{
    g_receiver.store(receiver, std::memory_order_release);
}

ZK_PlatformDataCallback receiver()
{
    return g_receiver.load(std::memory_order_acquire);
}

} // namespace platformdata
