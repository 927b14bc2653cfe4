// The one object of the live side, created by the log-in dialog at the first
// log-in attempt and torn down by the main window at shutdown. It sets the
// device and player libraries up for the log-in type and owns the live
// stream manager, the device registry, the PTZ sender and the record engine.
#pragma once

#include "common/Globals.h"
#include "device/RecordEngine.h"

#include <memory>

class DeviceManager;
class LiveStreamManager;
class PtzControl;

class ClientCore
{
public:
    // user: the log-in dialog; handed unchanged to the status and message callbacks.
    explicit ClientCore(void *user);
    ~ClientCore();

    ClientCore(const ClientCore &) = delete;
    ClientCore &operator=(const ClientCore &) = delete;

    // Sets the libraries up for the log-in type (0 local, 1 platform; any
    // other value sets up only the common parts). GUI thread.
    void initSdk(LoginType loginType);
    // Shuts the record engine down, deletes the live stream manager, the
    // registry and the PTZ sender, unregisters the status and message
    // callbacks and cleans both libraries up. The caller has stopped every
    // stream and logged out. GUI thread.
    void cleanup();

    LiveStreamManager *liveStreamManager() const { return m_liveStreamManager; }
    DeviceManager *deviceManager() const { return m_deviceManager; }
    PtzControl *ptzControl() const { return m_ptzControl; }
    // Null when the program registered no record engine factory.
    RecordManager *recordManager() const
    {
        return m_recordEngine ? m_recordEngine->manager() : nullptr;
    }
    void *user() const { return m_user; }

private:
    LiveStreamManager *m_liveStreamManager = nullptr; // owned; GUI thread only
    DeviceManager *m_deviceManager = nullptr;         // owned
    PtzControl *m_ptzControl = nullptr;               // owned
    std::unique_ptr<RecordEngine> m_recordEngine;     // owned; made by the registered factory
    void *m_user = nullptr;                           // immutable
};

// The client core: null before log-in and after shutdown. GUI thread.
extern ClientCore *g_clientCore;
