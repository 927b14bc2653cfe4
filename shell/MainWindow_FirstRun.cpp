// The first-run device search: 300 ms after a local log-in, either the stored
// devices are logged in, or the LAN search runs behind a count-down and the
// devices found are added with default credentials. GUI thread only.
#include "common/FixedText.h"
#include "shell/MainWindow.h"

#include "common/DeviceKey.h"
#include "common/LogWriter.h"
#include "common/Subnet.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "devmgmt/CAutoModifyIPDlg.h"
#include "devmgmt/CCountDownDlg.h"
#include "devmgmt/DeviceManageWidget.h"
#include "devmgmt/SearchedDevice.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "platform/QuestionBox.h"
#include "shell/CDeviceManagement.h"
#include "shell/HubServices.h"
#include "store/StoreSettings.h"
#include "widgets/QNvrWebMessageBox.h"

#include <cstring>
#include <memory>

namespace {

// The first-run search's hint box ("firstRunHint"), not modal: the devices
// are added while it shows.
void showFirstRunHint(MainWindow *window, const QString &text)
{
    auto *box = window->findChild<QNvrWebMessageBox *>(QStringLiteral("firstRunHint"),
                                                       Qt::FindDirectChildrenOnly);
    if (!box) {
        box = new QNvrWebMessageBox(window);
        box->setObjectName(QStringLiteral("firstRunHint"));
        box->setAttribute(Qt::WA_DeleteOnClose);
    }
    box->setTitle(MainWindow::tr("Hint"));
    box->setMessage(text);
    box->show();
}

} // namespace

void MainWindow::firstRunSearch()
{
    if (m_firstRunTimer) {
        killTimer(m_firstRunTimer);
        m_firstRunTimer = 0;
    }
    DeviceManager *devices = g_clientCore ? g_clientCore->deviceManager() : nullptr;
    if (!devices)
        return;
    MainviewDeviceList *list = m_liveViewPage ? m_liveViewPage->deviceList() : nullptr;
    QMap<QString, LiveDevice *> stored;
    devices->getDevices(&stored);
    if (!stored.isEmpty()) {
        // A thousand devices take seconds to log in and announce: they go a
        // chunk at a time, and the window answers in between. The tree
        // stays disabled and the play status waits until the last is done.
        m_storedLoginQueue.clear();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            if (!(isRecorderKind(it.value()->kind) && it.value()->channel != 0))
                m_storedLoginQueue << it.key();
        }
        if (list)
            list->setTreeEnabled(false);
        storedLogins().runNow();
        return;
    }

    hubServices()->startSearch();
    auto *countDown = new CCountDownDlg(this);
    if (countDown->exec() == 0)
        return; // the search keeps running; the dialog stays a child of the window
    hubServices()->stopSearch();
    m_otherSubnetDevices.clear();
    DeviceConfig *array = nullptr;
    int count = 0;
    if (collectSearchedDevices(&array, &count) == -1 || count == 0) {
        delete[] array;
        delete countDown;
        return;
    }
    if (!m_otherSubnetDevices.isEmpty()) {
        const QString text
                = tr("There are different network segment of devices, modify these device's IP?");
        if (questionAsker()->askYesNo(this, QStringLiteral("Korvane"), text)) {
            std::unique_ptr<CAutoModifyIPDlg> dialog(new CAutoModifyIPDlg(this));
            // Too many rows are refused as a whole: every device keeps its address.
            if (!dialog->setDevices(m_otherSubnetDevices, array, count)) {
                showFirstRunHint(this, CAutoModifyIPDlg::tooManyRowsText());
            } else {
                dialog->exec();
                const QStringList refused = dialog->refusedDevices();
                if (!refused.isEmpty())
                    showFirstRunHint(this, CAutoModifyIPDlg::refusedText(refused));
            }
        }
    }
    onDevicesAdded(array, count);
    saveDevicesToDb(array, count);
    if (m_deviceManagementPage)
        m_deviceManagementPage->reloadAddedDevices();
    if (list)
        list->setTreeEnabled(false);
    m_defaultGroupTimer = startTimer(2000, Qt::CoarseTimer);
    delete[] array;
    delete countDown;
}

ChunkLoop &MainWindow::storedLogins()
{
    if (!m_storedLogins) {
        ChunkLoop::Steps steps;
        steps.pending = [this] { return !m_storedLoginQueue.isEmpty(); };
        steps.take = [this] { loginStoredDevice(m_storedLoginQueue.takeFirst()); };
        steps.finished = [this] { m_restoreTimer = startTimer(1000, Qt::CoarseTimer); };
        steps.cancelled
                = [this] { return m_closing || !g_clientCore || !g_clientCore->deviceManager(); };
        steps.dropped = [this] { m_storedLoginQueue.clear(); };
        m_storedLogins = std::make_unique<ChunkLoop>(kStoredLoginChunk, std::move(steps));
    }
    return *m_storedLogins;
}

void MainWindow::loginStoredDevice(const QString &key)
{
    // A device deleted in the meantime is not there any more; one added
    // again in the meantime was logged in by its addition.
    DeviceManager *devices = g_clientCore->deviceManager();
    LiveDevice *device = devices->findDevice(key);
    if (!device || device->loginHandle > 0)
        return;
    hubServices()->login(device);
    devices->announceDevice(device);
}

int MainWindow::collectSearchedDevices(DeviceConfig **array, int *count)
{
    const int found = hubServices()->searchCount();
    if (found <= 0)
        return -1;
    char local[32][32] = {};
    const int localCount = getLocalAddresses(local, 32);
    const QByteArray defaultPassword = StoreSettings::defaultDevicePassword();

    auto *records = new DeviceConfig[found];
    int filled = 0;
    for (int i = 0; i < found; ++i) {
        SearchResultRow row;
        if (hubServices()->searchResult(i, &row.info) != 0)
            continue;
        row.info.ip[sizeof row.info.ip - 1] = '\0';
        row.info.serial[sizeof row.info.serial - 1] = '\0';
        row.info.type[sizeof row.info.type - 1] = '\0';
        if (!isSafeDeviceKey(row.info.ip)) {
            writeLog(0, "search result %d skipped: address is not a plain key", i);
            continue;
        }
        row.index = filled;
        row.searchIndex = i;
        if (!isLocalSubnetAddress(row.info.ip, local, localCount))
            m_otherSubnetDevices.append(row);

        DeviceConfig &record = records[filled];
        DeviceManager::initDevice(&record);
        record.dbId = 0;
        record.kind = kindFromSearchType(row.info.type, sizeof row.info.type);
        copyToField(record.user, "admin");
        copyToField(record.password, defaultPassword.constData());
        copyToField(record.group, "Default");
        record.loginPort = isRecorderKind(record.kind) ? kRecorderLoginPort : kDeviceLoginPort;
        copyToField(record.address, row.info.ip);
        copyToField(record.name, row.info.ip);
        copyToField(record.serialNumber, row.info.serial);
        if (m_deviceManagementPage && m_deviceManagementPage->widget())
            m_deviceManagementPage->widget()->addSearchResult(row);
        ++filled;
    }
    *count = filled;
    *array = records;
    return 1;
}
