/*
 * Default HubServices: each call looks up its target through the global client core or main window
 * at call time and does nothing when that target is absent. Other calls go straight to the log-in
 * functions, the playback Global or the device library's table. hubServices returns a
 * function-local default object unless setHubServices installed another.
 */
#include "shell/HubServices.h"

#include "common/Globals.h"
#include "device/ClientCore.h"
#include "device/DeviceLogin.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewPTZWidget.h"
#include "liveview/MainviewVideoWidget.h"
#include "playback/Global.h"
#include "recording/RecordManager.h"
#include "recording/RecordSchedule.h"
#include "remotecfg/RemoteConfigSetting.h"
#include "shell/MainWindow.h"
#include "shell/PathConfig.h"
#include "zentrik.h"

#include <QMutexLocker>
#include <cstring>

namespace {

// These helpers are reached through the globals on every call, so they return null while the core
// or the main window pointer is null.
RecordManager *recordEngine()
{
    return g_clientCore ? g_clientCore->recordManager() : nullptr;
}

RecordSchedule *recordPage()
{
    return g_mainWindow ? g_mainWindow->recordSchedulePage() : nullptr;
}

MainView *liveViewPage()
{
    return g_mainWindow ? g_mainWindow->liveViewPage() : nullptr;
}

MainviewVideoWidget *videoGrid()
{
    MainView *page = liveViewPage();
    return page ? page->videoWidget() : nullptr;
}

} // namespace

void HubServices::recordDeleteDevice(LiveDevice *device)
{
    // The strategies let the device go first, then the engine forgets it.
    if (RecordSchedule *page = recordPage())
        emit page->delDevice(device);
    // Like the page step, this is skipped when its target is missing. The engine forgets the
    // device even when there is no record page.
    if (RecordManager *engine = recordEngine())
        engine->forgetDevice(device);
}

void HubServices::recordStopDevice(LiveDevice *device)
{
    if (RecordManager *engine = recordEngine())
        engine->stopDeviceRecord(device);
}

void HubServices::recordStopAllSchedules()
{
    // The page's strategies stop before the engine's. Either part is skipped when its target is
    // absent.
    if (RecordSchedule *page = recordPage())
        page->stopAllSchedules();
    if (RecordManager *engine = recordEngine())
        engine->stopAllSchedules();
}

void HubServices::recordAddGroupToSchedule(const QString &group)
{
    if (RecordSchedule *page = recordPage())
        page->addDevicesToCurrentSchedule(group);
}

void HubServices::recordToggleSchedule()
{
    if (RecordSchedule *page = recordPage())
        page->toggleCurrentSchedule();
}

int HubServices::login(LiveDevice *device)
{
    return loginDevice(device);
}

int HubServices::logout(LiveDevice *device)
{
    return logoutDevice(device);
}

RemoteConfigDialog *HubServices::createRemoteConfig(QWidget *parent, int loginHandle)
{
    return new RemoteConfigSetting(parent, loginHandle);
}

void HubServices::playbackSetSettings(const PathConfig &paths)
{
    // Built on the stack from the first 904 bytes of the folder block and then passed to Global's
    // setSettings.
    PlaybackPathSettings block;
    copyToPlaybackSettings(paths, &block);
    Global::instance()->setSettings(block);
}

void HubServices::talkStatus(LiveDevice *device, DeviceStatusRecord *record)
{
    if (MainviewVideoWidget *grid = videoGrid())
        grid->onTalkStatus(device, record);
}

void HubServices::presetListReply(LiveDevice *device, DeviceStatusRecord *record)
{
    // The panel keeps the list only when it belongs to its selected cell.
    MainView *page = liveViewPage();
    MainviewDeviceList *list = page ? page->deviceList() : nullptr;
    // qobject_cast yields null when the list's PTZ panel is missing or of another type, and the
    // reply is then dropped.
    if (auto *panel = list ? qobject_cast<MainviewPTZWidget *>(list->ptzPanel()) : nullptr)
        panel->onPresetListReply(record);
}

void HubServices::platformTalkReply(PlatformMessageRecord *record)
{
    if (MainviewVideoWidget *grid = videoGrid())
        grid->onPlatformTalkReply(record);
}

void HubServices::restorePlayStatus(int force)
{
    if (MainviewVideoWidget *grid = videoGrid())
        grid->restorePlayStatus(force);
}

void HubServices::restoreRecentPlayStatus()
{
    if (MainviewVideoWidget *grid = videoGrid())
        grid->RestoreRecentlyPlayStatus();
}

int HubServices::systemControl(int loginHandle, int command, int argument, const char *param)
{
    // Each library call's result is returned exactly as the library gives it, with no translation.
    return zentrikApi().systemControl(loginHandle, command, argument, param);
}

// The search goes through the device library's table.
int HubServices::startSearch()
{
    return zentrikApi().startSearch();
}

int HubServices::stopSearch()
{
    return zentrikApi().stopSearch();
}

int HubServices::searchCount()
{
    return zentrikApi().getSearchCount();
}

int HubServices::searchResult(int index, SearchDevInfo *info)
{
    return zentrikApi().getSearchResult(index, info);
}

int HubServices::logoutPlatform()
{
    return zentrikApi().logoutPlatform();
}

namespace {
// Not owned here: setHubServices only stores the pointer.
HubServices *s_services = nullptr; // GUI thread only
}

HubServices *hubServices()
{
    // The default is built on first use and lives until program exit. Calling
    // setHubServices(nullptr) falls back to it.
    static HubServices defaults;
    return s_services ? s_services : &defaults;
}

void setHubServices(HubServices *services)
{
    // Only the pointer is stored, so an installed object must outlive its use, since hubServices
    // returns it directly.
    s_services = services;
}
