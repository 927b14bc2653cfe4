// Shared pieces of the main window tests: a HubServices fake that records
// every call in order, a registry listener standing in for the playback
// registry that records its notices in the same list, a fake remote
// configuration dialog, and the set-up of a client core over a private
// database folder.
#pragma once

#include "common/Globals.h"
#include "common/RemoteConfigDialog.h"
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/DeviceRegistryListener.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "device/ReplyRoute.h"
#include "playback/DeviceRegistryLink.h"
#include "shell/HubServices.h"
#include "zentrik.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <memory>

class RecordingHub : public HubServices
{
public:
    QStringList calls;
    int nextHandle = 100;
    QList<SearchDevInfo> searchResults;
    std::function<RemoteConfigDialog *(QWidget *, int)> remoteConfigFactory;

    // The record's address; a recorder channel (which carries the recorder's
    // address under local log-in) gets its "-CH-n" key.
    static QString name(const LiveDevice *d)
    {
        if (!d)
            return QStringLiteral("null");
        QString text = QString::fromUtf8(d->address);
        if (d->channel > 0 && !text.contains("-CH-"))
            text += QString("-CH-%1").arg(d->channel);
        return text;
    }
    QStringList callsStartingWith(const QString &prefix) const
    {
        QStringList out;
        for (const QString &c : calls)
            if (c.startsWith(prefix))
                out << c;
        return out;
    }

    int login(LiveDevice *d) override
    {
        calls << "login:" + name(d);
        if (d)
            d->loginHandle = nextHandle++;
        return 0;
    }
    int logout(LiveDevice *d) override
    {
        calls << "logout:" + name(d);
        if (d)
            d->loginHandle = 0;
        return 0;
    }
    void recordDeleteDevice(LiveDevice *d) override { calls << "recordDelete:" + name(d); }
    void recordStopDevice(LiveDevice *d) override { calls << "recordStop:" + name(d); }
    void recordStopAllSchedules() override { calls << "recordStopAll"; }
    void recordAddGroupToSchedule(const QString &g) override { calls << "recordGroup:" + g; }
    void recordToggleSchedule() override { calls << "recordToggle"; }
    void talkStatus(LiveDevice *d, DeviceStatusRecord *) override { calls << "talk:" + name(d); }
    void presetListReply(LiveDevice *d, DeviceStatusRecord *) override
    {
        calls << "preset:" + name(d);
    }
    void platformTalkReply(PlatformMessageRecord *) override { calls << "platformTalk"; }
    void restorePlayStatus(int force) override { calls << QString("restorePlay:%1").arg(force); }
    RemoteConfigDialog *createRemoteConfig(QWidget *parent, int handle) override
    {
        calls << QString("remoteConfig:%1").arg(handle);
        return remoteConfigFactory ? remoteConfigFactory(parent, handle) : nullptr;
    }
    int systemControl(int handle, int command, int, const char *) override
    {
        calls << QString("sysctl:%1:%2").arg(handle).arg(command);
        return 0;
    }
    int startSearch() override
    {
        calls << "startSearch";
        return 0;
    }
    int stopSearch() override
    {
        calls << "stopSearch";
        return 0;
    }
    int searchCount() override { return searchResults.size(); }
    int searchResult(int index, SearchDevInfo *info) override
    {
        if (index < 0 || index >= searchResults.size())
            return -1;
        *info = searchResults[index];
        return 0;
    }
    int logoutPlatform() override
    {
        calls << "logoutPlatform";
        return 0;
    }
};

// The playback registry as the device registry's listener: its notices go
// into the hub's list, between the hub calls they came with.
class RecordingRegistryListener : public DeviceRegistryListener
{
public:
    explicit RecordingRegistryListener(QStringList *calls)
        : m_calls(calls)
    {}
    void deviceAdded(const LiveDevice &d) override
    {
        *m_calls << "playbackAdd:" + RecordingHub::name(&d);
    }
    void deviceRemoved(const LiveDevice &d) override
    {
        *m_calls << "playbackRemove:" + RecordingHub::name(&d);
    }
    void deviceUpdated(const LiveDevice &d) override
    {
        *m_calls << "playbackUpdate:" + RecordingHub::name(&d);
    }
    void deviceGroupChanged(const LiveDevice &d) override
    {
        *m_calls << "playbackGroup:" + RecordingHub::name(&d);
    }
    void deviceOnlineChanged(const QString &id, bool online, LiveDevice *) override
    {
        *m_calls << QString("playbackOnline:%1=%2").arg(id).arg(online ? 1 : 0);
    }

private:
    QStringList *m_calls;
};

// A remote configuration dialog that records what it is given: it claims
// every device's replies, as the real one claims its device's, in initDevice.
class FakeRemoteConfig : public RemoteConfigDialog
{
public:
    using RemoteConfigDialog::RemoteConfigDialog;
    static inline int alive = 0;
    QList<int> replies;
    int handle = 0;
    std::function<void(FakeRemoteConfig *)> onExec;

    FakeRemoteConfig(QWidget *parent)
        : RemoteConfigDialog(parent)
    {
        ++alive;
    }
    ~FakeRemoteConfig() override { --alive; }
    void initDevice(int h) override
    {
        handle = h;
        replyroute::claim(this, replyroute::kAnyHandle, {}, [this](const DeviceMessageRecord &r) {
            onRemoteConfigReply(r.loginHandle, r.text(), r.type);
        });
    }
    void onRemoteConfigReply(int, const char *, int type) override { replies << type; }
    int exec() override
    {
        if (onExec)
            onExec(this);
        return 0;
    }
};

inline DeviceConfig makeDevice(const char *address, DeviceKind kind, const char *serial = "SN1")
{
    DeviceConfig d;
    DeviceManager::initDevice(&d);
    d.kind = kind;
    std::strncpy(d.address, address, sizeof d.address - 1);
    std::strncpy(d.serialNumber, serial, sizeof d.serialNumber - 1);
    std::strncpy(d.user, "admin", sizeof d.user - 1);
    std::strncpy(d.password, "pw", sizeof d.password - 1);
    std::strncpy(d.group, "Default", sizeof d.group - 1);
    std::strncpy(d.name, address, sizeof d.name - 1);
    return d;
}

// A client core over a database in its own folder, with the fake hub in use
// and the recording listener on its registry. Without a fake hub: the default
// hub services, and the playback registry itself follows the registry.
class CoreScope
{
public:
    explicit CoreScope(RecordingHub *hub, LoginType loginType = LoginType::Local)
        : m_listener(hub ? new RecordingRegistryListener(&hub->calls) : nullptr)
    {
        qputenv("KORVANE_APP_DIR", m_dir.path().toUtf8());
        // Start-with-the-system entries go to a folder of our own.
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        g_appDir = m_dir.path();
        g_loginType = loginType;
        setLoginUser("admin");
        setHubServices(hub);
        g_clientCore = new ClientCore(nullptr);
        g_clientCore->deviceManager()->addListener(m_listener ? m_listener.get()
                                                              : playbackRegistryLink());
        DeviceGroup group{};
        std::strncpy(group.name, "Default", sizeof group.name - 1);
        g_clientCore->deviceManager()->addGroup(group);
    }
    ~CoreScope()
    {
        delete g_clientCore;
        g_clientCore = nullptr;
        setHubServices(nullptr);
    }
    QString path() const { return m_dir.path(); }
    DeviceManager *registry() const
    {
        return g_clientCore ? g_clientCore->deviceManager() : nullptr;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<RecordingRegistryListener> m_listener;
};
