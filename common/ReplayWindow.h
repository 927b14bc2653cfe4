// The playback windows as their host pages use them. The playback side
// registers a factory for each; until it does, the pages stay empty.
// GUI thread only.
#pragma once

#include <functional>

class QWidget;

class ReplayWindow
{
public:
    virtual ~ReplayWindow() = default;
    // The window widget; created with the page as parent and owned by it.
    virtual QWidget *widget() = 0;
    virtual void stopAllReplay() = 0;
    // Once at shutdown, after stopAllReplay.
    virtual void cleanup() = 0;
};

// Factories of the device-playback and local-playback windows; an empty
// function (the default) builds no window. The page owns what it returns.
using ReplayWindowFactory = std::function<ReplayWindow *(QWidget *page)>;
void setDeviceReplayWindowFactory(ReplayWindowFactory factory);
void setLocalReplayWindowFactory(ReplayWindowFactory factory);
ReplayWindow *createDeviceReplayWindow(QWidget *page);
ReplayWindow *createLocalReplayWindow(QWidget *page);
