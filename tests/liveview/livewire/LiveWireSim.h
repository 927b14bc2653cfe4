// The live view on the client's real stream path, against a private
// simulator: the simulator client of tests/support (a client core set up for
// local log-in, devices logged in the client's way) with its stream manager
// installed for the cells through LiveStreamsAdapter. Shared by the live
// view's simulator tests and the grid benchmark.
//
// GUI thread only. Waiting runs the event loop, so the library's status
// events reach the collector.
#pragma once

#include "device/EventPayloads.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "device/LiveStreamSlots.h"
#include "liveview/LiveStreamsAdapter.h"
#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "tests/support/SimClient.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace livewire {

// The support client with the live view's stream adapter over its stream
// manager, so the cells open their streams on the client's real path.
class SimClient : public simtest::SimClient
{
public:
    explicit SimClient(const std::vector<std::string> &devices,
                       const std::string &extraTop = std::string(),
                       StatusCollector *statuses = nullptr)
        : simtest::SimClient(devices, extraTop, statuses)
    {
        if (!core())
            return;
        m_adapter.setManager(manager());
        setLiveStreams(&m_adapter);
    }
    // The caller has stopped every cell (the page's shutdown) before.
    ~SimClient() override { setLiveStreams(nullptr); }

private:
    LiveStreamsAdapter m_adapter;
};

// The live-view page over the client's registry, shown. Its cells leave
// their streams when it goes, also when a test ends early: a cell deleted
// while a slot still lists it would get the next decoded frame.
class LivePage
{
public:
    LivePage(SimClient &client, int width, int height)
        : page(nullptr, client.registry(), client.groupStore())
    {
        page.resize(width, height);
        page.layoutWidgets();
        page.show();
    }
    ~LivePage() { page.videoWidget()->stopAllCells(); }

    MainviewVideoWidget *grid() const { return page.videoWidget(); }
    // What the console bar's buttons post to the page.
    void post(int type, int payload)
    {
        KorvaneEvent event(type, payload);
        QCoreApplication::sendEvent(&page, &event);
    }

    MainView page;
};

// A copy of a slot's fields, read under its lock.
struct SlotView
{
    int handle = 0;
    int port = 0;
    bool portOpen = false;
    bool shown = false;
    QList<OpenglRender *> windows;
};

inline SlotView slotView(LiveDevice *device, int stream)
{
    StreamSlot &slot = device->streams[stream];
    const auto lock = liveslots::lock(slot);
    SlotView v;
    v.handle = slot.handle;
    v.port = slot.port;
    v.portOpen = slot.portOpen;
    v.shown = slot.shown;
    v.windows = slot.windows;
    return v;
}

} // namespace livewire
