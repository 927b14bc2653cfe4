/*
 * Keeps one playback-window factory per kind in function-local statics. The playback side sets
 * them and the host pages call them. While a factory is unset (an empty std::function), create
 * returns nullptr.
 */
#include "common/ReplayWindow.h"

#include <utility>

namespace {
ReplayWindowFactory &deviceFactory()
{
    static ReplayWindowFactory factory;
    return factory;
}
ReplayWindowFactory &localFactory()
{
    static ReplayWindowFactory factory;
    return factory;
}
} // namespace

void setDeviceReplayWindowFactory(ReplayWindowFactory factory)
{
    deviceFactory() = std::move(factory);
}

void setLocalReplayWindowFactory(ReplayWindowFactory factory)
{
    localFactory() = std::move(factory);
}

ReplayWindow *createDeviceReplayWindow(QWidget *page)
{
    // An empty std::function converts to false, so no call is made until a factory is registered.
    return deviceFactory() ? deviceFactory()(page) : nullptr;
}

ReplayWindow *createLocalReplayWindow(QWidget *page)
{
    return localFactory() ? localFactory()(page) : nullptr;
}
