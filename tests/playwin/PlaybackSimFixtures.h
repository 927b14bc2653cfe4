// Helpers of the playback window tests that run against the simulator: the
// device library's callbacks handed to the playback engine, a playback
// record of a simulated device (user admin, password pw), a click on a
// device in a playback window's tree, and a count of the device replies that
// reach a window.
#pragma once

#include "common/KorvaneEvent.h"
#include "device/MessageCodes.h"
#include "playback/PlayerDevice.h"
#include "playback/TaskEvents.h"
#include "playback/ZentrikImpl.h"
#include "playwin/DeviceTree.h"
#include "playwin/ReplayWnd.h"
#include "zentrik.h"

#include <QStandardItem>
#include <QWidget>

#include <cstring>
#include <string>

namespace playwinsim {

inline int onMessage(int loginHandle, int type, const char *text, void *)
{
    return ZentrikImpl::instance()->onMessage(loginHandle, type, text, nullptr);
}

inline int onStatus(int loginHandle, int status, const char *text, void *)
{
    return ZentrikImpl::instance()->onStatus(loginHandle, status, text, nullptr);
}

inline int onPlatformMessage(int code, const char *data, int length)
{
    return ZentrikImpl::instance()->onPlatformMessage(code, data, length);
}

// Counts the device replies of one message number that reach a window.
class ReplyWatch : public QObject
{
public:
    ReplyWatch(QWidget &window, int number)
        : m_window(window)
        , m_number(number)
    {
        m_window.installEventFilter(this);
    }
    ~ReplyWatch() override { m_window.removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        auto *task = dynamic_cast<KorvaneEvent *>(event);
        const TaskDeviceReply *reply = task ? task->payload<TaskDeviceReply>() : nullptr;
        if (reply && commandOfReply(reply->type) == m_number)
            ++m_count;
        return false;
    }

private:
    QWidget &m_window;
    const int m_number;
    int m_count = 0;
};

// The library's messages, statuses and platform messages go to the playback engine.
inline void routeLibraryCallbacks()
{
    ZK_SetMessageCallback(&onMessage, nullptr);
    ZK_SetStatusCallback(&onStatus, nullptr);
    ZK_SetPlatformMessageCallback(&onPlatformMessage);
}

inline PlayerDevicePtr device(const std::string &id,
                              const std::string &address,
                              DeviceKind kind,
                              const std::string &group = "Sim")
{
    PlayerDevicePtr dev = PlayerDevice::create();
    dev->devId = id;
    dev->name = id;
    dev->kind = kind;
    dev->group = group;
    dev->online = true;
    std::strncpy(dev->connInfo.address, address.c_str(), sizeof(dev->connInfo.address) - 1);
    std::strcpy(dev->connInfo.user, "admin");
    std::strcpy(dev->connInfo.password, "pw");
    dev->connInfo.loginPort = 8091;
    return dev;
}

// Clicks the tree item of the device id; false when the tree has none.
inline bool clickDevice(ReplayWnd &window, const std::string &id)
{
    DeviceTree *tree = window.deviceTree();
    QStandardItem *item = tree->indexedItem(id);
    if (!item)
        return false;
    window.onDeviceItemClicked(tree->proxyModel()->mapFromSource(item->index()));
    return true;
}

} // namespace playwinsim
