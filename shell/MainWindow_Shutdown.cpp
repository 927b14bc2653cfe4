// Shutdown and change of user: stop playback and recording, save the live
// view's state, log out, tear the libraries down. GUI thread only.
#include "shell/MainWindow.h"

#include "common/ChannelName.h"
#include "common/Globals.h"
#include "common/SystemUtils.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamSlots.h"
#include "liveview/LiveStreamsAdapter.h"
#include "liveview/MainView.h"
#include "platform/Process.h"
#include "playback/Global.h"
#include "shell/CDeviceVideoPlayback.h"
#include "shell/HubServices.h"
#include "shell/Restart.h"
#include "shell/SettingsRow.h"
#include "shell/Watchdog.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The watchdog goes first so that it does not restart a closing client.
    stopAllWatchdogs();
    cleanup();
    event->accept();
}

void MainWindow::cleanup()
{
    if (m_localPlaybackPage)
        m_localPlaybackPage->cleanup();
    if (m_devicePlaybackPage)
        m_devicePlaybackPage->cleanup();
    if (m_loginType != LoginType::Platform)
        hubServices()->recordStopAllSchedules();
    if (m_liveViewPage)
        m_liveViewPage->shutdown();
    // Every cell has stopped; the stream manager goes with the client core.
    if (m_liveStreams && liveStreams() == m_liveStreams.get())
        setLiveStreams(nullptr);
    if (g_loginType == LoginType::Platform)
        hubServices()->logoutPlatform();
    else
        logoutAllDevices();
    m_closing = true;
    if (g_clientCore) {
        g_clientCore->cleanup();
        if (m_liveStreams)
            m_liveStreams->setManager(nullptr);
        delete g_clientCore;
        g_clientCore = nullptr;
    }
}

void MainWindow::logoutAllDevices()
{
    DeviceManager *devices = g_clientCore ? g_clientCore->deviceManager() : nullptr;
    if (!devices)
        return;
    QMap<QString, LiveDevice *> copy;
    devices->getDevices(&copy);
    for (LiveDevice *device : qAsConst(copy)) {
        hubServices()->logout(device);
        if (isRecorderKind(device->kind)) {
            for (int n = 1; n <= device->channelCount; ++n)
                devices->removeDevice(channelKey(device->address, n));
        }
        devices->removeDevice(QString::fromUtf8(device->address));
    }
}

void MainWindow::onActChangeUser()
{
    if (m_settingsResult == 0) {
        removeAutoStart();
        g_autoRun = false;
        m_actBootAutomatic->setChecked(false);
        // Only the two columns change: a language or folder saved since the
        // start stays as stored.
        updateSettingsRow([](SysConfigRecord *row) {
            row->auto_run = 0;
            row->auto_login = 0;
        });
        m_settings.auto_run = 0;
        m_settings.auto_login = 0;
    }
    // The clean-up ends every hand recording; the change of user asks
    // nothing, so the operator is told after it, once the window is gone.
    const int handRecordings = handRecordingCount();
    changeUser([this] { cleanup(); });
    if (handRecordings > 0)
        setRestartNotice(
                {tr("Hint"),
                 tr("%n hand recording(s) ended with the change of user.", nullptr, handRecordings),
                 QCoreApplication::translate("QPlatformTheme", "OK")});
}

int MainWindow::handRecordingCount() const
{
    int count = 0;
    // Live cells: a stream saved to a file by hand.
    if (DeviceManager *devices = g_clientCore ? g_clientCore->deviceManager() : nullptr) {
        QMap<QString, LiveDevice *> all;
        devices->getDevices(&all);
        for (LiveDevice *device : qAsConst(all)) {
            for (StreamSlot &slot : device->streams) {
                const auto lock = liveslots::lock(slot);
                count += slot.saving ? 1 : 0;
            }
        }
    }
    // Device playback: a played stream saved by hand.
    for (const auto &entry : Global::instance()->getRecordDevices()) {
        if (!entry.second)
            continue;
        count += entry.second->manualRecording ? 1 : 0;
        for (const auto &channel : entry.second->getChannels())
            count += channel.second && channel.second->manualRecording ? 1 : 0;
    }
    return count;
}
