// What the main window's event hub and device-list handlers call in the parts
// of the client that are built elsewhere: device log-in and log-out (the live
// stream manager), the playback side's folders, the record engine and strategy
// page, the live-view calls not on MainView's surface yet, and the device
// library calls of the search, the system-control requests and the platform
// log-out. The default implementation calls the live stream manager, the
// playback registry, the record engine, the live view and the device
// library; tests install a fake that records the calls. The playback
// registry's records follow the device registry's change notices
// (playback/DeviceRegistryLink.h), not this class.
//
// GUI thread only.
#pragma once

#include <QString>

struct LiveDevice;
struct DeviceStatusRecord;
struct PlatformMessageRecord;
struct PathConfig;
struct SearchDevInfo;
class QWidget;
class RemoteConfigDialog;

class HubServices
{
public:
    virtual ~HubServices() = default;

    // The core's device log-in (device/DeviceLogin.h): local log-in only.
    virtual int login(LiveDevice *device);
    virtual int logout(LiveDevice *device);

    // The playback side's folders (Global).
    virtual void playbackSetSettings(const PathConfig &paths);

    // Record engine and record strategy page. A device left the client
    // (before its records are unlisted): it leaves every strategy and is
    // never recorded again. A device is replaced or edited: its recording
    // stops (writer closed on return). Shutdown: every strategy stops.
    // The live view's group record: "Open all video record" adds the group
    // to the shown strategy and switches it on; "Close all video record"
    // switches it off.
    virtual void recordDeleteDevice(LiveDevice *device);
    virtual void recordStopDevice(LiveDevice *device);
    virtual void recordStopAllSchedules();
    virtual void recordAddGroupToSchedule(const QString &group);
    virtual void recordToggleSchedule();

    // Live view (the main window's page): talk and PTZ replies, play status
    // restore. Nothing happens while there is no live-view page.
    virtual void talkStatus(LiveDevice *device, DeviceStatusRecord *record);
    virtual void presetListReply(LiveDevice *device, DeviceStatusRecord *record);
    virtual void platformTalkReply(PlatformMessageRecord *record);
    virtual void restorePlayStatus(int force);
    virtual void restoreRecentPlayStatus();

    // The remote configuration dialog of one logged-in camera (a
    // RemoteConfigSetting), parent the given window.
    virtual RemoteConfigDialog *createRemoteConfig(QWidget *parent, int loginHandle);

    // Device library.
    virtual int systemControl(int loginHandle, int command, int argument, const char *param);
    virtual int startSearch();
    virtual int stopSearch();
    virtual int searchCount();
    virtual int searchResult(int index, SearchDevInfo *info);
    virtual int logoutPlatform();
};

// The services in use (the default unless replaced). GUI thread.
HubServices *hubServices();
// null restores the default; the caller keeps ownership.
void setHubServices(HubServices *services);
