#include "devmgmt/DeviceManageWidget.h"

#include "common/Globals.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "store/CmsDb.h"

#include <QHeaderView>
#include <QTableWidget>
#include <cstring>

namespace {

QString kindText(int kind)
{
    switch (kind) {
    case KindSingleByAddress:
        return QStringLiteral("IPC");
    case KindRecorderByAddress:
        return QStringLiteral("NVR");
    case KindSingleById:
        return QStringLiteral("IPC(ID)");
    case KindRecorderById:
        return QStringLiteral("NVR(ID)");
    default:
        return QString::number(kind);
    }
}

template <size_t N> void copyText(char (&dst)[N], const char *src)
{
    std::memset(dst, 0, N);
    if (src)
        std::memcpy(dst, src, strnlen(src, N - 1));
}

} // namespace

DeviceManageWidget::DeviceManageWidget(QWidget *parent) : QWidget(parent)
{
    m_added = new QTableWidget(0, ColCount, this);
    m_added->setHorizontalHeaderLabels({tr("IP/ID"), tr("Name"), tr("Type"), tr("Version"), tr("Status")});
    m_added->horizontalHeader()->setStretchLastSection(true);
    m_added->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

DeviceManageWidget::~DeviceManageWidget() = default;

void DeviceManageWidget::layoutWidgets()
{
    m_added->setGeometry(10, 10, qMax(0, width() - 20), qMax(0, height() - 20));
}

int DeviceManageWidget::addedRow(const QString &address) const
{
    for (int row = 0; row < m_added->rowCount(); ++row) {
        const QTableWidgetItem *item = m_added->item(row, ColAddress);
        if (item && item->text() == address)
            return row;
    }
    return -1;
}

void DeviceManageWidget::setRow(int row, const LiveDevice *device)
{
    auto set = [&](int column, const QString &text) {
        QTableWidgetItem *item = m_added->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            m_added->setItem(row, column, item);
        }
        item->setText(text);
    };
    set(ColAddress, QString::fromLatin1(device->address));
    set(ColName, QString::fromUtf8(device->name));
    set(ColType, kindText(device->kind));
    set(ColVersion, QString::fromUtf8(device->version));
}

void DeviceManageWidget::reloadAddedDevices()
{
    m_added->setRowCount(0);
    if (!g_clientCore || !g_clientCore->deviceManager())
        return;
    QMap<QString, LiveDevice *> devices;
    g_clientCore->deviceManager()->getDevices(&devices);
    for (LiveDevice *device : qAsConst(devices)) {
        if (device->channel != 0)
            continue;
        const int row = m_added->rowCount();
        m_added->insertRow(row);
        setRow(row, device);
    }
}

void DeviceManageWidget::addSearchResult(SearchResultRow row)
{
    m_searchResults.append(row);
}

void DeviceManageWidget::returnDevicesToSearchList(LiveDevice *devices, int count)
{
    if (!devices)
        return;
    for (int i = 0; i < count; ++i) {
        const int row = addedRow(QString::fromLatin1(devices[i].address));
        if (row >= 0)
            m_added->removeRow(row);
    }
}

void DeviceManageWidget::updateDeviceVersion(LiveDevice *device)
{
    if (!device)
        return;
    const int row = addedRow(QString::fromLatin1(device->address));
    if (row >= 0)
        setRow(row, device);
}

void DeviceManageWidget::updateDeviceSerial(const char *serial, const char *address)
{
    if (!serial || !address || !g_clientCore || !g_clientCore->deviceManager())
        return;
    LiveDevice *device = g_clientCore->deviceManager()->findDevice(QString::fromLatin1(address));
    if (!device)
        return;
    DeviceRow key{};
    copyText(key.sn, device->serialNumber);
    copyText(key.ip, device->address);
    DeviceRow row{};
    row.id = device->dbId;
    copyText(row.ip, device->address);
    copyText(row.name, device->name);
    copyText(row.sn, serial);
    copyText(row.dev_group, device->group);
    row.type = device->kind;
    copyText(row.user, device->user);
    copyText(row.pwd, device->password);
    row.status = device->status;
    copyText(row.play_status, device->playStatus);
    row.ptz_port = device->loginPort;
    row.video_port = device->streamPort;
    cms_db_modifyDevice(g_loginUser, &key, &row, g_loginType);
    copyText(device->serialNumber, serial);
}

int DeviceManageWidget::onLoginResult(LiveDevice *device)
{
    if (!device)
        return -1;
    const int row = addedRow(QString::fromLatin1(device->address));
    if (row < 0)
        return 0;
    QString text;
    if (device->state == 1)
        text = tr("connection succeed");
    else if (device->state == 2)
        text = tr("user or password error");
    else
        text = tr("Connection failed");
    QTableWidgetItem *item = m_added->item(row, ColState);
    if (!item) {
        item = new QTableWidgetItem;
        m_added->setItem(row, ColState, item);
    }
    item->setText(text);
    return 0;
}

int DeviceManageWidget::onBatchReply(DeviceMessageRecord *record)
{
    // Handed to the open batch dialog; none exists yet.
    (void)record;
    return 0;
}
