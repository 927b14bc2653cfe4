// Device-list changes: devices added, deleted and edited by the dialogs and
// the device list, and the platform account's device list. Each change goes
// to the registry (whose listeners, the playback registry among them, follow
// its notices), the device tree, the video grid, the record strategies, the
// device log-ins and the database.
// GUI thread only; the add, delete and edit handlers run with m_mutex held.
//
// Registry records are never freed here: removing one only unlists it (the
// registry keeps the memory until shutdown), so a library or record thread
// still holding it never sees freed memory.
#include "common/FixedText.h"
#include "shell/MainWindow.h"

#include "common/ChannelName.h"
#include "common/DeviceKey.h"
#include "common/DeviceKind.h"
#include "common/DeviceReply.h"
#include "common/Globals.h"
#include "common/LogWriter.h"
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/EventPayloads.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamSlots.h"
#include "device/LoginScope.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "shell/HubServices.h"
#include "store/CmsDb.h"

#include <QLocale>
#include <QMessageBox>
#include <QMutexLocker>
#include <QTimer>
#include <QVector>
#include <algorithm>
#include <cstring>
#include <tinyxml.h>
#include <vector>

namespace {

DeviceManager *registry()
{
    return g_clientCore ? g_clientCore->deviceManager() : nullptr;
}

bool streamShown(LiveDevice *device)
{
    for (StreamSlot &slot : device->streams) {
        auto guard = liveslots::lock(slot);
        if (slot.shown)
            return true;
    }
    return false;
}

QString key(const DeviceConfig *device)
{
    return QString::fromUtf8(device->address);
}

} // namespace

int MainWindow::onDevicesAdded(const DeviceConfig *array, int count)
{
    if (!array || count <= 0)
        return -1;
    EventAddedDevices added(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        added[size_t(i)].config = array[i];
    return onDevicesAdded(added.data(), count);
}

int MainWindow::onDevicesAdded(const AddedDevice *array, int count)
{
    if (!array || count <= 0)
        return -1;
    DeviceManager *devices = registry();
    if (!devices)
        return -1;
    for (int i = 0; i < count; ++i) {
        const DeviceConfig &source = array[i].config;
        if (!isIdKind(&source) && array[i].storeResult < 0)
            continue; // the database refused it
        if (LiveDevice *added = listAddedDevice(source, i + 1))
            devices->announceDevice(added);
    }
    return 0;
}

LiveDevice *MainWindow::listAddedDevice(const DeviceConfig &source, int dbId)
{
    DeviceManager *devices = registry();
    LiveDevice *added = nullptr;
    if (!devices || devices->addDevice(&source, &added) != 0 || !added)
        return nullptr;
    added->dbId = dbId;
    if (MainviewDeviceList *list = m_liveViewPage ? m_liveViewPage->deviceList() : nullptr) {
        list->addGroupItem(QString::fromUtf8(added->group));
        list->addDeviceItem(added);
    }
    hubServices()->login(added);
    return added;
}

int MainWindow::onDevicesDeleted(DeviceConfig *array, int count)
{
    if (!array || count < 1)
        return -1;
    DeviceManager *devices = registry();
    if (!devices)
        return -1;
    MainviewDeviceList *list = m_liveViewPage ? m_liveViewPage->deviceList() : nullptr;
    MainviewVideoWidget *grid = m_liveViewPage ? m_liveViewPage->videoWidget() : nullptr;
    const bool localPages = m_loginType != LoginType::Platform;
    for (int i = 0; i < count; ++i) {
        LiveDevice *record = nullptr;
        if (devices->getDevice(key(&array[i]), &record) != 0 || !record)
            continue;
        if (isRecorderKind(record->kind) && record->channel == 0 && record->channelCount > 0) {
            for (int n = 1; n <= record->channelCount; ++n) {
                const QString childKey = channelKey(record->address, n);
                LiveDevice *child = devices->findDevice(childKey);
                if (!child)
                    continue;
                if (localPages)
                    hubServices()->recordDeleteDevice(child);
                // Every stream of the record ends before its log-in does.
                hubServices()->recordStopDevice(child);
                if (grid)
                    grid->stopChannel(child);
                hubServices()->logout(child);
                devices->removeDevice(childKey);
            }
        }
        if (localPages)
            hubServices()->recordDeleteDevice(record);
        hubServices()->recordStopDevice(record);
        devices->withdrawDevice(record);
        if (grid)
            grid->stopChannel(record);
        if (list)
            list->removeDeviceItem(record);
        hubServices()->logout(record);
        devices->removeDevice(key(record));
    }
    return 0;
}

int MainWindow::onDeviceEdited(DeviceConfig *array, int count)
{
    if (!array || count < 1)
        return -1;
    DeviceManager *devices = registry();
    if (!devices)
        return -1;
    MainviewDeviceList *list = m_liveViewPage ? m_liveViewPage->deviceList() : nullptr;
    MainviewVideoWidget *grid = m_liveViewPage ? m_liveViewPage->videoWidget() : nullptr;
    HubServices *hub = hubServices();
    for (int i = 0; i < count; ++i) {
        const DeviceConfig *edited = &array[i];
        LiveDevice *r = nullptr;
        if (devices->getDevice(key(edited), &r) != 0 || !r)
            continue;

        if (std::strcmp(r->name, edited->name) != 0) {
            devices->renameDevice(r, edited->name);
            if (list)
                list->renameDeviceItem(r);
        }

        const bool accessChanged = std::strcmp(r->user, edited->user) != 0
                                   || std::strcmp(r->password, edited->password) != 0
                                   || r->streamPort != edited->streamPort;
        if (accessChanged) {
            if (grid && streamShown(r))
                grid->stopChannel(r);
            if (isRecorderKind(r->kind) && r->channel == 0) {
                const int channels = qBound(0, edited->channelCount, kMaxRecorderChannels);
                for (int n = 1; n <= channels; ++n) {
                    const QString childKey = channelKey(r->address, n);
                    LiveDevice *child = devices->findDevice(childKey);
                    if (!child)
                        continue;
                    hub->recordStopDevice(child);
                    if (grid)
                        grid->stopChannel(child);
                    hub->logout(child);
                    devices->removeDevice(childKey);
                }
                if (list)
                    list->removeDeviceItem(r);
                devices->withdrawDevice(r);
                hub->logout(r);
                r->channelCount = 0;
                std::memset(r->channelStates, 0, sizeof r->channelStates);
                std::memset(r->channelStates, '0', 37);
                copyToField(r->user, edited->user);
                copyToField(r->password, edited->password);
                r->streamPort = edited->streamPort;
                hub->login(r);
                if (list)
                    list->addDeviceItem(r);
                devices->announceDevice(r);
            } else {
                hub->recordStopDevice(r);
                devices->withdrawDevice(r);
                hub->logout(r);
                copyToField(r->user, edited->user);
                copyToField(r->password, edited->password);
                r->streamPort = edited->streamPort;
                hub->login(r);
                devices->announceDevice(r);
                if (m_liveViewPage)
                    m_liveViewPage->updateDeviceItem(r);
            }
        }

        if (std::strcmp(r->group, edited->group) != 0) {
            if (list)
                list->removeDeviceItem(r);
            devices->moveDeviceToGroup(r, edited->group);
            if (list) {
                list->addGroupItem(QString::fromUtf8(r->group));
                list->addDeviceItem(r);
            }
            if (m_liveViewPage)
                m_liveViewPage->updateDeviceItem(r);
            if (isRecorderKind(r->kind) && r->channel == 0) {
                for (int n = 1; n <= r->channelCount; ++n) {
                    if (LiveDevice *child = devices->findDevice(channelKey(r->address, n)))
                        copyToField(child->group, r->group);
                }
                if (list)
                    list->addChannelItems(r);
                updateChannelStates(r);
            }
        }
    }
    return 0;
}

int MainWindow::saveDevicesToDb(const DeviceConfig *array, int count)
{
    if (!array || count <= 0)
        return -1;
    QVector<DeviceRow> rows(count);
    for (int i = 0; i < count; ++i) {
        const DeviceConfig &d = array[i];
        DeviceRow &row = rows[i];
        std::memset(&row, 0, sizeof row);
        row.id = d.dbId;
        copyToField(row.ip, d.address);
        copyToField(row.name, d.name);
        copyToField(row.sn, d.serialNumber);
        copyToField(row.dev_group, d.group);
        row.type = kindCode(d.kind);
        copyToField(row.user, d.user);
        copyToField(row.pwd, d.password);
        row.status = d.status;
        copyToField(row.play_status, d.playStatus);
        row.ptz_port = d.loginPort;
        row.video_port = d.streamPort;
    }
    cms_db_saveDevices(g_loginUser, rows.data(), count, 0);
    return 0;
}

int MainWindow::updateChannelStates(LiveDevice *recorder)
{
    if (!recorder || !isRecorderKind(recorder->kind))
        return -1;
    if (DeviceManager *devices = registry()) {
        for (int i = 0; i < recorder->channelCount; ++i) {
            if (LiveDevice *child = devices->findDevice(channelKey(recorder->address, i + 1)))
                child->state = DeviceManager::channelState(recorder, i);
        }
    }
    if (m_liveViewPage && m_liveViewPage->deviceList())
        m_liveViewPage->deviceList()->updateChannelIcons(recorder);
    return 0;
}

namespace {

// The platform's device list of an account: at most
// DeviceManager::kPlatformDeviceListBytes, three levels deep. What a list
// costs is its bytes: its elements are bounded by them alone. The shortest
// element a list is made of, an empty <DevId/>, takes 8 bytes, so no
// account's list reaches the element limit before the size limit (a recorder
// of 64 channels takes some 14 KB of it, as many elements as 450).
constexpr int kDeviceListBytes = DeviceManager::kPlatformDeviceListBytes;
constexpr int kShortestListElement = 8;
const DeviceReplyLimits kDeviceListLimits{
        kDeviceListBytes, 16, kDeviceListBytes / kShortestListElement, 16};

// A list that cannot be read adds nothing: the operator is told, in one box
// that stays while it is open (a list sent again finds it there).
void tellDeviceListUnreadable(QWidget *window)
{
    const QString name = QStringLiteral("deviceListUnreadable");
    if (QMessageBox *open = window->findChild<QMessageBox *>(name, Qt::FindDirectChildrenOnly)) {
        open->raise();
        return;
    }
    auto *box = new QMessageBox(
            QMessageBox::Warning,
            g_appTitle,
            MainWindow::tr("The device list of the platform account could not be read. "
                           "Its devices are not shown."),
            QMessageBox::Ok,
            window);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QString megabytes(quint32 bytes)
{
    return QLocale().toString(bytes / (1024.0 * 1024.0), 'f', 1);
}

// The text of an element: the value of its first child node ("" when none).
const char *elementText(const TiXmlElement *element)
{
    const TiXmlNode *child = element->FirstChild();
    return child && child->Value() ? child->Value() : "";
}

} // namespace

void MainWindow::loadDeviceListXml(PlatformMessageRecord *record)
{
    QByteArray text;
    if (record) {
        if (!record->data())
            return;
        text = QByteArray(static_cast<const char *>(record->data()));
    } else {
        text = m_platformDeviceList.toUtf8();
    }
    // TinyXML steps over whole UTF-8 sequences: a stray lead byte would take
    // the bytes after it along (a quote, a '<'), so the list is made valid
    // UTF-8 before the guard counts its bytes (a byte-order mark goes too).
    text = QString::fromUtf8(text).toUtf8();
    // No list (none came before the pages existed, or an empty text): nothing
    // to add and nothing to tell.
    if (text.trimmed().isEmpty())
        return;
    const char *checked = guardDeviceReply(text.constData(), kDeviceListLimits);
    if (!checked) {
        writeLog(0, "platform device list of %d bytes refused", int(text.size()));
        tellDeviceListUnreadable(this);
        return;
    }
    TiXmlDocument doc;
    doc.Parse(checked, nullptr, TIXML_ENCODING_UTF8);
    TiXmlElement *root = doc.RootElement();
    // A list that does not parse to its end adds nothing (not a part of it).
    if (!root || doc.Error()) {
        writeLog(0, "platform device list does not parse: %s", doc.ErrorDesc());
        tellDeviceListUnreadable(this);
        return;
    }

    // The list's devices in its order, each with its channel count: a
    // recorder's channels are its consecutive entries.
    std::vector<PlatformIntakeStep> listed;
    auto finish = [&listed](LiveDevice *device, int channelCount) {
        PlatformIntakeStep step;
        step.device.reset(device);
        step.channelCount = channelCount;
        listed.push_back(std::move(step));
    };
    QString previous;
    LiveDevice *pending = nullptr;
    int extra = 0;
    for (TiXmlElement *element = root->FirstChildElement("Device"); element;
         element = element->NextSiblingElement("Device")) {
        const TiXmlNode *first = element->FirstChild();
        if (!first || !first->ToElement() || std::strcmp(first->Value(), "DevId") != 0)
            continue;
        const char *id = elementText(first->ToElement());
        if (!isSafeDeviceKey(id))
            continue; // the identifier names folders: plain keys only
        const QString part = channelDeviceName(id);
        if (pending && part == previous) {
            ++extra;
            continue;
        }
        if (pending) {
            finish(pending, extra + 1);
            pending = nullptr;
            extra = 0;
        }
        pending = addDeviceFromXml(element);
        if (!hasChannelSuffix(id)) {
            finish(pending, 0);
            pending = nullptr;
        }
        previous = part;
    }
    if (pending)
        finish(pending, extra + 1);

    // A large account is taken in a chunk at a time: the window answers in
    // between, also right after reading it. Lists that came before and are
    // still being taken in go first.
    const bool waiting = !m_platformIntake.empty();
    int channels = 0;
    for (PlatformIntakeStep &step : listed) {
        channels += std::max(1, step.channelCount);
        m_platformIntake.push_back(std::move(step));
    }
    m_platformIntake.emplace_back(); // the list's end
    if (!waiting && channels <= kPlatformIntakeChannels)
        platformIntake().runNow();
    else if (!waiting)
        platformIntake().runLater();
}

ChunkLoop &MainWindow::platformIntake()
{
    if (!m_platformIntakeLoop) {
        // A device costs its channels; the steps after a list nothing, so
        // they follow its last device at once.
        ChunkLoop::Steps steps;
        steps.pending = [this] { return !m_platformIntake.empty(); };
        steps.nextCost = [this] {
            const PlatformIntakeStep &next = m_platformIntake.front();
            return next.device ? std::max(1, next.channelCount) : 0;
        };
        steps.take = [this] { takeInPlatformStep(); };
        steps.cancelled = [this] { return m_closing || !registry(); };
        steps.dropped = [this] { m_platformIntake.clear(); };
        m_platformIntakeLoop
                = std::make_unique<ChunkLoop>(kPlatformIntakeChannels, std::move(steps));
    }
    return *m_platformIntakeLoop;
}

void MainWindow::takeInPlatformStep()
{
    PlatformIntakeStep step = std::move(m_platformIntake.front());
    m_platformIntake.pop_front();
    if (step.device)
        finishPlatformDevice(step.device.release(), step.channelCount);
    else
        finishPlatformList();
}

void MainWindow::finishPlatformList()
{
    if (DeviceManager *devices = registry())
        devices->freeDeviceRowCache();
    hubServices()->restorePlayStatus(0);
    if (m_liveViewPage && m_settingsResult == 0 && m_settings.screen_num == 1)
        m_liveViewPage->setVideoFullScreen(true);
}

void MainWindow::tellPlatformClosed(const ZK_PlatformClosed &closed)
{
    writeLog(0,
             "platform connection closed: reason %d, message %d of %u bytes",
             int(closed.reason),
             int(closed.code),
             unsigned(closed.bytes));
    QString text;
    if (closed.reason == ZK_PLATFORM_CLOSED_TOO_LARGE && closed.code == ZK_PMSG_DEVICE_LIST)
        text = tr("The connection to the platform was closed: the device list of the account "
                  "(%1 MB) is larger than the client can receive (%2 MB). The devices it lists "
                  "are not shown.")
                       .arg(megabytes(closed.bytes), megabytes(closed.limit));
    else if (closed.reason == ZK_PLATFORM_CLOSED_TOO_LARGE)
        text = tr("The connection to the platform was closed: the platform sent a message of "
                  "%1 MB, larger than the client can receive (%2 MB).")
                       .arg(megabytes(closed.bytes), megabytes(closed.limit));
    else if (closed.reason == ZK_PLATFORM_CLOSED_BAD_MESSAGE)
        text = tr("The connection to the platform was closed: the platform sent data the client "
                  "cannot read.");
    else
        text = tr("The connection to the platform was closed. The devices of the platform "
                  "account are not updated until you log in again.");
    const QString name = QStringLiteral("platformConnectionClosed");
    if (QMessageBox *open = findChild<QMessageBox *>(name, Qt::FindDirectChildrenOnly)) {
        open->setText(text);
        open->raise();
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, g_appTitle, text, QMessageBox::Ok, this);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

LiveDevice *MainWindow::addDeviceFromXml(TiXmlElement *element)
{
    auto *device = new LiveDevice;
    DeviceManager::initDevice(device);
    char name[256] = {};
    char groupName[256] = {};
    for (TiXmlElement *child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const char *tag = child->Value();
        const char *text = elementText(child);
        if (std::strcmp(tag, "DevId") == 0) {
            const QByteArray part = channelDeviceName(text).toLatin1();
            copyToField(device->address, part.constData());
            copyToField(device->serialNumber, part.constData());
        } else if (std::strcmp(tag, "DevName") == 0) {
            copyToField(name, text[0] ? text : device->address);
        } else if (std::strcmp(tag, "DevGroupName") == 0) {
            copyToField(groupName, text);
            copyToField(device->group, "Default");
        } else if (std::strcmp(tag, "LoginName") == 0) {
            copyToField(device->user, text);
        } else if (std::strcmp(tag, "LoginPassword") == 0) {
            copyToField(device->password, text);
        } else if (std::strcmp(tag, "DevType") == 0) {
            if (std::strcmp(text, "200") == 0 || std::strcmp(text, "201") == 0) {
                device->kind = DeviceKind::RecorderById;
                copyToField(device->name, groupName);
            } else {
                device->kind = DeviceKind::SingleById;
                copyToField(device->name, name);
            }
        }
    }
    // A record without a name shows its identifier (as the registry names new
    // ones), also when the list comes again for a record already listed.
    if (!device->name[0])
        copyToField(device->name, device->address);
    return device;
}

void MainWindow::finishPlatformDevice(LiveDevice *device, int channelCount)
{
    const std::unique_ptr<LiveDevice> entry(device);
    DeviceManager *devices = registry();
    if (!entry || !devices)
        return;
    devices->loadDevicePlayStatus(entry.get());
    entry->channelCount = qBound(0, channelCount, kMaxRecorderChannels);
    // The registry's record carries the state: one made now takes what the
    // platform reported before the list; one listed before (the list sent
    // again after a reconnect) keeps its own.
    LiveDevice *listed = listAddedDevice(entry->config(), 1);
    if (!listed)
        listed = devices->findDevice(key(entry.get()));
    saveDevicesToDb(entry.get(), 1);
    if (!listed)
        return;
    // A list sent again finds the channels made already: their tree items
    // are not added twice.
    const bool hasChannels = devices->findDevice(channelKey(listed->address, 1)) != nullptr;
    if (isChannelKind(listed) && listed->kind == DeviceKind::RecorderById && !hasChannels)
        addRecorderChannels(listed);
    devices->announceDevice(listed);
    if (m_liveViewPage) {
        m_liveViewPage->updateDeviceItem(listed);
        if (MainviewDeviceList *list = m_liveViewPage->deviceList())
            list->updateChannelIcons(listed);
    }
}
