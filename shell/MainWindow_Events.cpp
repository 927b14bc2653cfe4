// Timers of the start phase, the custom-event dispatcher and the handlers of
// the device library's traffic: device status, device replies and platform
// messages. GUI thread only.
#include "common/FixedText.h"
#include "shell/MainWindow.h"

#include "common/DeviceReply.h"
#include "common/Globals.h"
#include "common/LogWriter.h"
#include "common/RemoteConfigDialog.h"
#include "devconfig/CapabilityRegistration.h"
#include "devconfig/DevCapabilityMap.h"
#include "devconfig/RemoteConfigData.h"
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/EventPayloads.h"
#include "device/LiveDevice.h"
#include "device/MessageCodes.h"
#include "device/ReplyRoute.h"
#include "devmgmt/DeviceManageWidget.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "shell/CDeviceManagement.h"
#include "shell/HubServices.h"
#include "shell/Watchdog.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QCloseEvent>
#include <QDomDocument>
#include <QMutexLocker>
#include <QPainter>
#include <QTimerEvent>
#include <QVector>
#include <cstring>

namespace {

// Returns null when there is no client core, and every caller here treats a null registry as "no
// devices at all".
DeviceManager *registry()
{
    return g_clientCore ? g_clientCore->deviceManager() : nullptr;
}

// The lookup writes through the out pointer, so the pointer starts as null and stays null when
// there is no registry or no device holds this login handle.
LiveDevice *deviceByHandle(int loginHandle)
{
    LiveDevice *device = nullptr;
    if (DeviceManager *devices = registry())
        devices->findDeviceByLoginHandle(loginHandle, &device);
    return device;
}

// The root element of a reply text (null when it is refused or does not
// parse).
QDomElement replyRoot(const char *text, QDomDocument *doc)
{
    // A failed parse gives a null element, whose tag name is empty and which has no attributes, so
    // the callers' root-name checks fail instead of reading a missing document.
    if (!parseDeviceReply(doc, text, replyAsUtf8))
        return QDomElement();
    return doc->documentElement();
}

} // namespace

// Each timer fires once. Its id is cleared before the handler runs, so a handler that starts the
// same timer again keeps the new id.
void MainWindow::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    if (id == m_firstRunTimer) {
        firstRunSearch(); // kills the timer first
    } else if (id == m_restoreTimer) {
        killTimer(id);
        m_restoreTimer = 0;
        onRestoreTimer();
    } else if (id == m_defaultGroupTimer) {
        killTimer(id);
        m_defaultGroupTimer = 0;
        onDefaultGroupTimer();
    } else if (id == m_watchdogTimer) {
        killTimer(id);
        m_watchdogTimer = 0;
        startWatchdog();
    }
}

// Started one second after the last chunk of stored logins. Full screen is restored only when the
// settings were read with result 0 and screen_num is 1. The device tree that the first-run search
// disabled is enabled again here.
void MainWindow::onRestoreTimer()
{
    if (!m_liveViewPage)
        return;
    if (m_settingsResult == 0 && m_settings.screen_num == 1)
        m_liveViewPage->setVideoFullScreen(true);
    hubServices()->restoreRecentPlayStatus();
    if (m_liveViewPage->deviceList())
        m_liveViewPage->deviceList()->setTreeEnabled(true);
}

// Started two seconds after the first-run search adds the devices it found. The default group is
// played before the disabled tree is enabled again.
void MainWindow::onDefaultGroupTimer()
{
    if (!m_liveViewPage || !m_liveViewPage->deviceList())
        return;
    m_liveViewPage->deviceList()->playDefaultGroup();
    m_liveViewPage->deviceList()->setTreeEnabled(true);
}

void MainWindow::customEvent(QEvent *event)
{
    // Payloads belong to the events: an ignored event frees its own.
    if (m_closing)
        return;
    // The cast result is used only inside a table entry, so only for the event types listed below.
    auto *ev = static_cast<KorvaneEvent *>(event);
    using Handler = void (*)(MainWindow *, KorvaneEvent *);
    struct Entry
    {
        int type;
        Handler handle;
    };
    // The lambdas capture nothing, so they convert to plain function pointers. The table is
    // therefore built once and shared by every call.
    static const Entry table[] = {
            {EVENT_SWITCH_PAGE,
             [](MainWindow *w, KorvaneEvent *e) { w->switchToolPage(e->number()); }},
            {EVENT_NVR_CHANNELS,
             [](MainWindow *w, KorvaneEvent *e) {
                 // A missing payload reaches onDeviceStatusEvent as null, which returns -1.
                 w->onDeviceStatusEvent(e->payload<DeviceStatusRecord>());
             }},
            {EVENT_DEVICES_ADDED,
             [](MainWindow *w, KorvaneEvent *e) {
                 if (EventAddedDevices *devices = e->payload<EventAddedDevices>()) {
                     // The handlers that change the device set hold m_mutex for the whole change.
                     QMutexLocker lock(&w->m_mutex);
                     w->onDevicesAdded(devices->data(), int(devices->size()));
                 }
             }},
            {EVENT_DEVICES_DELETED,
             [](MainWindow *w, KorvaneEvent *e) {
                 EventDevices *devices = e->payload<EventDevices>();
                 if (!devices)
                     return;
                 QMutexLocker lock(&w->m_mutex);
                 const int count = int(devices->size());
                 // Emptied groups are reset before the deletion. The pointers point into the
                 // payload, which lives as long as the event. An empty payload skips the reset but
                 // still calls onDevicesDeleted with 0.
                 if (count > 0 && w->m_liveViewPage && w->m_liveViewPage->deviceList()) {
                     QVector<const DeviceConfig *> records;
                     for (const DeviceConfig &device : *devices)
                         records << &device;
                     w->m_liveViewPage->deviceList()->resetEmptiedGroups(records.constData(),
                                                                         count);
                 }
                 w->onDevicesDeleted(devices->data(), count);
             }},
            {EVENT_DEVICE_EDITED,
             [](MainWindow *w, KorvaneEvent *e) {
                 if (DeviceConfig *edited = e->payload<DeviceConfig>()) {
                     QMutexLocker lock(&w->m_mutex);
                     w->onDeviceEdited(edited, 1);
                 }
             }},
            {EVENT_DEVICE_MESSAGE,
             [](MainWindow *w, KorvaneEvent *e) {
                 w->onDeviceInfoEvent(e->payload<DeviceMessageRecord>());
             }},
            {EVENT_GROUP_RECORD,
             [](MainWindow *w, KorvaneEvent *e) {
                 QMutexLocker lock(&w->m_mutex);
                 // Value 1 adds the group named by the payload to the schedule, and a missing name
                 // gives an empty string. Any other value toggles the schedule.
                 if (e->value() == 1) {
                     const QByteArray *name = e->payload<QByteArray>();
                     hubServices()->recordAddGroupToSchedule(name ? QString::fromLocal8Bit(*name)
                                                                  : QString());
                 } else {
                     hubServices()->recordToggleSchedule();
                 }
             }},
            {EVENT_PLATFORM_MESSAGE,
             [](MainWindow *w, KorvaneEvent *e) {
                 w->onDeviceXmlEvent(e->payload<PlatformMessageRecord>());
             }},
    };
    // Linear search over the eight entries. Types not in the table are ignored, and their payloads
    // go with the event.
    const int type = static_cast<int>(event->type());
    for (const Entry &entry : table) {
        if (entry.type == type) {
            entry.handle(this, ev);
            return;
        }
    }
}

// Returns -1 for a null record or a missing registry, -2 for an unknown login handle, and 0
// otherwise, including while closing. Each status sets the device state and refreshes the views,
// and at the end the device management page sees every record.
int MainWindow::onDeviceStatusEvent(DeviceStatusRecord *record)
{
    if (!record)
        return -1;
    if (m_closing)
        return 0;
    if (!registry())
        return -1;

    LiveDevice *device = deviceByHandle(record->loginHandle);
    if (!device)
        return -2;

    auto refreshItem = [this, device] {
        if (m_liveViewPage)
            m_liveViewPage->updateDeviceItem(device);
    };
    auto tellDeviceManagement = [this, device] {
        if (m_deviceManagementPage)
            m_deviceManagementPage->onLoginResult(device);
    };

    switch (record->status) {
    case ZK_STATUS_LOGGED_IN:
        device->state = DeviceState::Online;
        refreshItem();
        tellDeviceManagement();
        // On log-in, a device whose serial contains the marker gets a system control that depends
        // on its kind. An empty version text triggers a further control. Offline statuses clear
        // the version below, so each reconnect sends that control again.
        if (std::strstr(device->serialNumber, "DV_")) {
            if (device->kind == DeviceKind::SingleByAddress)
                hubServices()->systemControl(device->loginHandle, 1019, 0, "");
            else if (device->kind == DeviceKind::RecorderByAddress)
                hubServices()->systemControl(device->loginHandle, 3000, 0, "");
        }
        if (!device->version[0])
            hubServices()->systemControl(device->loginHandle, 1012, 0, "");
        break;
    case ZK_STATUS_OFFLINE:
    case ZK_STATUS_CONNECTION_LOST:
    case ZK_STATUS_LOGIN_FAILED:
        // Version and firmware id are cleared on every failure status. A device already marked
        // LoginRefused keeps that state through later offline or failed statuses, and only a
        // log-in or bad-credentials status changes it.
        device->version[0] = '\0';
        device->firmwareId[0] = '\0';
        if (device->state == DeviceState::LoginRefused)
            break;
        device->state = DeviceState::Offline;
        refreshItem();
        tellDeviceManagement();
        break;
    case ZK_STATUS_BAD_CREDENTIALS:
        device->state = DeviceState::LoginRefused;
        refreshItem();
        tellDeviceManagement();
        break;
    case ZK_STATUS_CHANNEL_COUNT:
        device->state = DeviceState::Online;
        // The channel count is taken only the first time, while it is still 0 or less. Later
        // reports leave the channels as they are. addRecorderChannels does nothing for kinds that
        // are not recorders.
        if (device->channelCount <= 0) {
            DeviceManager::setChannelCountFromText(device, record->text());
            addRecorderChannels(device);
        }
        refreshItem();
        break;
    case ZK_STATUS_CHANNEL_STATES: {
        // A null text becomes an empty string, so both the parser and the log get a valid string.
        const char *text = record->text() ? record->text() : "";
        if (!DeviceManager::setChannelStatesFromText(device, text)) {
            writeLog(3,
                     "NVRLOG====11111111111111==%d====EVENT_NVR_CHANNELS===========%s====\n",
                     device->channel,
                     text);
        } else {
            writeLog(
                    3, "NVRLOG====22222222222222======EVENT_NVR_CHANNELS===========%s====\n", text);
            updateChannelStates(device);
        }
        break;
    }
    case ZK_STATUS_TALK_OPEN:
    case ZK_STATUS_TALK_OPEN_FAILED:
    case ZK_STATUS_TALK_CLOSED:
    case ZK_STATUS_TALK_CLOSE_FAILED:
        // Talk replies go on only while the live view has a video widget.
        if (m_liveViewPage && m_liveViewPage->videoWidget())
            hubServices()->talkStatus(device, record);
        break;
    case ZK_STATUS_PTZ_REPLY:
        hubServices()->presetListReply(device, record);
        break;
    default:
        break;
    }
    // Runs for every record, including statuses the switch ignores.
    if (m_deviceManagementPage)
        m_deviceManagementPage->onDeviceMessage(record);
    return 0;
}

// The registry creates the channel entries before the device list draws their items. Returns -1
// for null or non-recorder devices.
int MainWindow::addRecorderChannels(LiveDevice *device)
{
    if (!device || !isRecorderKind(device->kind))
        return -1;
    if (DeviceManager *devices = registry())
        devices->addChannels(device);
    if (m_liveViewPage && m_liveViewPage->deviceList())
        m_liveViewPage->deviceList()->addChannelItems(device);
    return 0;
}

// Accepts null, because setDeviceOnline can pass the registry's null result.
void MainWindow::syncDeviceViews(LiveDevice *device)
{
    if (device && m_liveViewPage)
        m_liveViewPage->updateDeviceItem(device);
}

void MainWindow::openRemoteConfigForDevice(DeviceMessageRecord *record)
{
    if (!record)
        return;
    if (LiveDevice *device = deviceByHandle(record->loginHandle))
        openRemoteConfig(device->loginHandle);
}

// Only single devices reached by address are checked. The audio flag is set when the text contains
// the substring and is never cleared here.
int MainWindow::applyCapabilityText(DeviceMessageRecord *record)
{
    LiveDevice *device = record ? deviceByHandle(record->loginHandle) : nullptr;
    if (!device)
        return -2;
    if (device->kind == DeviceKind::SingleByAddress && record->text()
        && std::strstr(record->text(), "audio_support"))
        device->audioAvailable = true;
    return 0;
}

// Setting passOn to false stops onDeviceInfoEvent from routing the reply. The root tag must match
// the device kind. For other kinds the version stays empty and nothing is copied.
void MainWindow::handleVersionReply(DeviceMessageRecord *record, bool *passOn)
{
    LiveDevice *device = registry() ? deviceByHandle(record->loginHandle) : nullptr;
    if (!device) {
        *passOn = false;
        return;
    }
    QDomDocument doc;
    const QDomElement root = replyRoot(record->text(), &doc);
    QString version;
    QString identify;
    if (device->kind == DeviceKind::SingleByAddress) {
        if (root.tagName() != QLatin1String("RESPONSE_PARAM")) {
            *passOn = false;
            return;
        }
        // Both attributes must be present. A missing FileSystemIdentify leaves firmwareId
        // untouched.
        if (root.hasAttribute(QStringLiteral("KernelVersion"))
            && root.hasAttribute(QStringLiteral("FileSystemVersion"))) {
            version = root.attribute(QStringLiteral("FileSystemVersion"));
            identify = root.attribute(QStringLiteral("FileSystemIdentify"));
        }
    } else if (device->kind == DeviceKind::RecorderByAddress) {
        if (root.tagName() != QLatin1String("SystemInfo")) {
            *passOn = false;
            return;
        }
        // For ProductModel "A" and SoftwareVersion "B" the text is "A B". With only
        // SoftwareVersion it becomes " B".
        if (root.hasAttribute(QStringLiteral("ProductModel")))
            version = root.attribute(QStringLiteral("ProductModel"));
        if (root.hasAttribute(QStringLiteral("SoftwareVersion")))
            version += QLatin1Char(' ') + root.attribute(QStringLiteral("SoftwareVersion"));
    }
    if (!version.isEmpty())
        copyToField(device->version, version.toUtf8().constData());
    if (!identify.isEmpty())
        copyToField(device->firmwareId, identify.toUtf8().constData());
    if (m_deviceManagementPage && m_deviceManagementPage->widget())
        m_deviceManagementPage->widget()->updateDeviceVersion(device);
}

// Shared by both serial-number commands, which differ only in the expected root tag. A reply that
// does not parse has an empty tag and is dropped.
void MainWindow::handleSerialReply(DeviceMessageRecord *record, const char *rootName, bool *passOn)
{
    QDomDocument doc;
    const QDomElement root = replyRoot(record->text(), &doc);
    if (root.tagName() != QLatin1String(rootName)) {
        *passOn = false;
        return;
    }
    LiveDevice *device = deviceByHandle(record->loginHandle);
    if (!device) {
        // Serial replies of devices the registry does not hold go nowhere.
        *passOn = false;
        return;
    }
    // A reply without a SerialNumber attribute returns with passOn still true, so it is still
    // routed.
    if (!root.hasAttribute(QStringLiteral("SerialNumber")))
        return;
    // A zeroed 32-byte buffer, so the text passed on is terminated even if the attribute is empty.
    char serial[32] = {};
    copyToField(serial, root.attribute(QStringLiteral("SerialNumber")).toUtf8().constData());
    if (std::strstr(device->serialNumber, "DV_") && m_deviceManagementPage
        && m_deviceManagementPage->widget())
        m_deviceManagementPage->widget()->updateDeviceSerial(serial, device->address);
}

void MainWindow::handleCapabilityReply(DeviceMessageRecord *record, bool *passOn)
{
    LiveDevice *device = registry() ? deviceByHandle(record->loginHandle) : nullptr;
    if (!device) {
        *passOn = false;
        return;
    }
    // The capability is keyed by login handle and built from the reply text and the device record
    // before the audio flag is checked.
    DevCapabilityMap::instance()->insert(
            record->loginHandle, makeDevCapability(record->loginHandle, record->text(), *device));
    applyCapabilityText(record);
}

// Failure replies show a box only when no remote configuration dialog is running. While one runs,
// only replies from the device it shows feed its cache. Otherwise the cache is reset for this
// device before being filled, so no values from another camera remain, and then the dialog opens.
void MainWindow::handleNetworkConfigReply(DeviceMessageRecord *record)
{
    RemoteConfigData *cache = RemoteConfigData::instance();
    if (isFailureReply(record->type)) {
        // The device refused: no dialog over stale or another camera's values.
        if (m_remoteConfigRunning)
            return;
        // Not modal, and deleted on close, so repeated failures do not pile up hidden boxes.
        auto *box = new QNvrWebMessageBox(this);
        box->setObjectName(QStringLiteral("configFailureBox"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setTitle(tr("Error"));
        box->setMessage(tr("Configuration failure"));
        box->show();
        return;
    }
    if (m_remoteConfigRunning) {
        if (record->loginHandle == cache->deviceHandle())
            cache->dealConfigXml(record->text(), CMD_NETWORK_CONFIG);
        return;
    }
    if (!deviceByHandle(record->loginHandle))
        return;
    cache->resetForDevice(record->loginHandle);
    cache->dealConfigXml(record->text(), CMD_NETWORK_CONFIG);
    openRemoteConfigForDevice(record);
}

// Returns -1 for a null record or when a handler refused the reply, and 0 otherwise. Handlers run
// first, then the reply is routed to whoever claimed it.
int MainWindow::onDeviceInfoEvent(DeviceMessageRecord *record)
{
    if (!record)
        return -1;
    if (m_closing)
        return 0;

    bool passOn = true;
    switch (commandOfReply(record->type)) {
    case CMD_NETWORK_CONFIG:
        handleNetworkConfigReply(record);
        break;
    case CMD_CTRL_VERSION_INFO:
        handleVersionReply(record, &passOn);
        break;
    case CMD_CTRL_SERIAL_NUMBER:
        handleSerialReply(record, "RESPONSE_PARAM", &passOn);
        break;
    case CMD_NVR_SYSTEM_INFO:
        handleSerialReply(record, "SystemInfo", &passOn);
        break;
    case CMD_SYSTEM_CONFIG_STRING:
        handleCapabilityReply(record, &passOn);
        break;
    default:
        break;
    }
    if (!passOn)
        return -1;
    // The close flag is read again after the handlers, so a window that began closing while they
    // ran routes nothing.
    if (m_closing)
        return 0;
    // The pages and dialogs that claimed it: the device management page
    // (firmware and configuration files), the open remote configuration
    // dialog, the shown recorder dialog.
    replyroute::deliver(*record);
    return 0;
}

// The cloud id is read as Latin-1. Without a registry, null goes to syncDeviceViews, which ignores
// it.
void MainWindow::setDeviceOnline(const char *cloudId, bool online)
{
    // The registry's listeners (the playback registry) follow the change.
    DeviceManager *devices = registry();
    syncDeviceViews(devices ? devices->setDeviceOnline(QString::fromLatin1(cloudId), online)
                            : nullptr);
}

// Returns -1 for a null record or a missing client core, and 0 for every code, handled or not.
int MainWindow::onDeviceXmlEvent(PlatformMessageRecord *record)
{
    if (!record)
        return -1;
    if (m_closing)
        return 0;
    if (!g_clientCore)
        return -1;
    // Each case checks data for null itself before use.
    const char *data = static_cast<const char *>(record->data());
    switch (record->code) {
    case ZK_PMSG_DEVICE_LIST:
        // Without the live view the text is kept in m_platformDeviceList instead of being loaded.
        if (!data)
            break;
        if (m_liveViewPage)
            loadDeviceListXml(record);
        else
            m_platformDeviceList = QString::fromUtf8(data);
        break;
    case ZK_PMSG_SYSTEM_INFO:
        if (data) {
            // The platform's answer to the recorder dialog's device page; the
            // recorder is named inside the text.
            const auto reply = makeDeviceMessageRecord(0, CMD_NVR_DEVICE_INFO, data, nullptr);
            replyroute::deliver(*reply);
        }
        break;
    case ZK_PMSG_TALK_OPEN:
    case ZK_PMSG_TALK_CLOSE:
        if (m_liveViewPage && m_liveViewPage->videoWidget())
            hubServices()->platformTalkReply(record);
        break;
    case ZK_PMSG_DEVICE_ONLINE:
    case ZK_PMSG_DEVICE_ONLINE2:
        if (data)
            setDeviceOnline(data, true);
        break;
    case ZK_PMSG_DEVICE_OFFLINE:
    case ZK_PMSG_DEVICE_OFFLINE2:
        if (data)
            setDeviceOnline(data, false);
        break;
    case ZK_PMSG_CONNECTION_CLOSED:
        // Shorter payloads are dropped. Copying into a zeroed local struct avoids reading the
        // structure in place from a byte buffer of unknown alignment.
        if (data && record->length >= int(sizeof(ZK_PlatformClosed))) {
            ZK_PlatformClosed closed{};
            std::memcpy(&closed, data, sizeof closed);
            tellPlatformClosed(closed);
        }
        break;
    default:
        break;
    }
    return 0;
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The image is loaded from the application directory on each paint. A missing file gives a
    // null pixmap and nothing is drawn. Otherwise it is stretched to the full width and 80 pixels
    // high.
    const QPixmap title(g_appDir + QStringLiteral("/Skin/Default/MainWinodw/mw_title.png"));
    if (!title.isNull())
        painter.drawPixmap(QRect(0, 0, width(), 80), title);
}
