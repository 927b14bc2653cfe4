// The lower half of the page: the client devices, adding found devices to
// them, adding by hand, editing and deleting. The store comes first: a row,
// an event or a success hint exists only for what the store took.
#include "devmgmt/DeviceManageWidget.h"

#include "common/Ipv4Text.h"
#include "common/LogWriter.h"
#include "common/StoreResult.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "devmgmt/AddClientDevDlg.h"
#include "devmgmt/BatchOperationDlg.h"
#include "devmgmt/ClientRegistry.h"
#include "devmgmt/DeviceRecords.h"
#include "devmgmt/EditClientDevDlg.h"
#include "devmgmt/InputPasswordDlg.h"
#include "devmgmt/SearchedDevice.h"
#include "store/CmsDb.h"
#include "store/StoreSettings.h"
#include "ui_DeviceManageWidget.h"
#include "widgets/ConfigMessageBox.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStringList>
#include <memory>
#include <vector>

// The add paths check this row count against kMaxClientDevices, so the cap counts table rows, not
// the registry's devices.
int DeviceManageWidget::clientDeviceCount() const
{
    return m_addedModel->rowCount();
}

// A linear scan that compares the IP column's text exactly and returns the first matching row, or
// -1 when no row shows the address.
int DeviceManageWidget::addedRow(const QString &address) const
{
    for (int row = 0; row < m_addedModel->rowCount(); ++row) {
        const QStandardItem *item = m_addedModel->item(row, AddedIp);
        if (item && item->text() == address)
            return row;
    }
    return -1;
}

// Maps a row to its live device through the address text in the IP column; it gives null when that
// cell is missing, when there is no registry, or when the registry no longer knows the address.
LiveDevice *DeviceManageWidget::addedDevice(int row) const
{
    const QStandardItem *item = m_addedModel->item(row, AddedIp);
    DeviceManager *devices = clientRegistry();
    return item && devices ? devices->findDevice(item->text()) : nullptr;
}

// Any state other than these three yields an empty string, which blanks the state cell.
QString DeviceManageWidget::connectStateText(DeviceState state) const
{
    switch (state) {
    case DeviceState::Online:
        return tr("connection succeed");
    case DeviceState::Offline:
        return tr("Connection failed");
    case DeviceState::LoginRefused:
        return tr("user or password error");
    default:
        return QString();
    }
}

// Missing cells are created on the spot; the sort role gets the same text as the display, so a
// later sort by kSortRole sees the new value. The name and IP columns use ipv4SortKey instead, so
// they are not written through here.
void DeviceManageWidget::setAddedCell(int row, int column, const QString &text)
{
    QStandardItem *item = m_addedModel->item(row, column);
    if (!item) {
        item = new QStandardItem;
        m_addedModel->setItem(row, column, item);
    }
    item->setText(text);
    item->setData(text, kSortRole);
}

// Rebuilds the table from the registry each time: all rows go first, so a missing registry leaves
// an empty table.
void DeviceManageWidget::reloadAddedDevices()
{
    m_addedModel->removeRows(0, m_addedModel->rowCount());
    DeviceManager *devices = clientRegistry();
    if (!devices)
        return;
    QMap<QString, LiveDevice *> all;
    devices->getDevices(&all);
    for (LiveDevice *device : qAsConst(all)) {
        if (device->channel != 0)
            continue; // a recorder's channel
        appendAddedRow(device, device->state);
    }
    // After the ascending sort by name, the key flag is set to 1 so the next name or IP header
    // click sorts descending. The column flag is set to 0 so another column's first click sorts
    // ascending.
    m_addedColOrder = 0;
    sortAddedTable(AddedName, Qt::AscendingOrder);
    m_addedKeyOrder = 1;
}

// Returns -1 only for a null config; otherwise the row is appended and the table re-sorted by name
// ascending, leaving the flags as reloadAddedDevices does.
int DeviceManageWidget::addDeviceRow(const DeviceConfig *device)
{
    if (!device)
        return -1;
    appendAddedRow(device);
    m_addedKeyOrder = 0;
    m_addedColOrder = 0;
    sortAddedTable(AddedName, Qt::AscendingOrder);
    m_addedKeyOrder = 1;
    return 0;
}

// Serials containing "DV_" anywhere are shown blank here and in updateDeviceSerial. The checkbox
// on the name item is what onDelDevBtnClicked reads.
void DeviceManageWidget::appendAddedRow(const DeviceConfig *device, DeviceState state)
{
    const QString name = fieldString(device->name);
    const QString address = fieldString(device->address);
    const QString serial = std::strstr(device->serialNumber, "DV_")
                                   ? QString()
                                   : fieldString(device->serialNumber);
    auto *first = new QStandardItem(name);
    first->setData(ipv4SortKey(name), kSortRole);
    first->setCheckable(true);
    first->setCheckState(Qt::Unchecked);
    auto *ip = new QStandardItem(address);
    ip->setData(ipv4SortKey(address), kSortRole);
    auto item = [](const QString &text) {
        auto *out = new QStandardItem(text);
        out->setData(text, kSortRole);
        return out;
    };
    // The items follow the column indices used elsewhere: name, IP, serial, kind, state, then an
    // empty version cell that updateDeviceVersion fills later.
    m_addedModel->appendRow({first,
                             ip,
                             item(serial),
                             item(kindTextOfCode(device->kind)),
                             item(connectStateText(state)),
                             item(QString())});
}

// The sort role must be set before sorting so the model orders by kSortRole rather than the
// display text.
void DeviceManageWidget::sortAddedTable(int column, Qt::SortOrder order)
{
    QHeaderView *header = ui->m_AddDevTableView->horizontalHeader();
    m_addedModel->setSortRole(kSortRole);
    header->setSortIndicatorShown(true);
    m_addedModel->sort(column, order);
    header->setSortIndicator(column, order);
}

// Name and IP share one toggle, m_addedKeyOrder, and show the header indicator. Every other column
// shares m_addedColOrder and hides it. Example: right after a reload the key flag is 1, so a click
// on IP sorts descending and sets the flag to 0.
void DeviceManageWidget::onAddDevTableViewSort(int index)
{
    if (index == AddedName || index == AddedIp) {
        sortAddedTable(index, m_addedKeyOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        m_addedKeyOrder = m_addedKeyOrder ? 0 : 1;
        return;
    }
    ui->m_AddDevTableView->horizontalHeader()->setSortIndicatorShown(false);
    m_addedModel->sort(index, m_addedColOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_addedColOrder = m_addedColOrder ? 0 : 1;
}

// The version cell changes only if a row shows the address, but the batch dialog is told in either
// case, so m_batchDlg must exist. The return value is -1 only for a null device.
int DeviceManageWidget::updateDeviceVersion(LiveDevice *device)
{
    if (!device)
        return -1;
    const int row = addedRow(fieldString(device->address));
    if (row >= 0)
        setAddedCell(row, AddedVersion, fieldString(device->version));
    m_addedModel->setSortRole(kSortRole);
    m_batchDlg->updateDeviceVersion(device);
    return 0;
}

// The store is written first; the in-memory serial and the cell change only when both the call and
// the row's storeResult are 0. A failure is only logged. The method returns 0 whether or not
// anything changed, and -1 only for null arguments.
int DeviceManageWidget::updateDeviceSerial(const char *serial, const char *address)
{
    if (!serial || !address)
        return -1;
    const int row = addedRow(QString::fromUtf8(address));
    LiveDevice *device = row >= 0 && clientRegistry()
                                 ? clientRegistry()->findDevice(QString::fromUtf8(address))
                                 : nullptr;
    if (device) {
        // The old row carries the current serial and the new row the replacement, so the store can
        // match the stored device and change that one column.
        DeviceDbRow oldRow{};
        DeviceDbRow newRow{};
        copyToField(oldRow.sn, device->serialNumber);
        copyToField(newRow.sn, serial);
        // Only the serial changes: every other stored column keeps its value.
        const int result
                = cms_db_modifyDeviceColumns(g_loginUser, &oldRow, &newRow, 0, DeviceColumnSn);
        if (result == 0 && newRow.storeResult == 0) {
            copyToField(device->serialNumber, serial);
            setAddedCell(row,
                         AddedSerial,
                         std::strstr(serial, "DV_") ? QString() : QString::fromUtf8(serial));
        } else {
            writeLog(0,
                     "cms_db_modifyDevice return error code=%d",
                     result ? result : newRow.storeResult);
        }
    }
    m_addedModel->setSortRole(kSortRole);
    return 0;
}

// Refreshes only the state text of the device's row; a device without a row is ignored and still
// returns 0.
int DeviceManageWidget::onLoginResult(LiveDevice *device)
{
    if (!device)
        return -1;
    const int row = addedRow(fieldString(device->address));
    if (row >= 0)
        setAddedCell(row, AddedState, connectStateText(device->state));
    return 0;
}

// The default password is used only when the searched user is exactly "admin", the search flag
// allows default login, and the setting is non-empty and fits the stored password column. A null
// password pointer just tests these conditions.
bool DeviceManageWidget::takesDefaultLogin(const SearchDevInfo &info, QByteArray *password)
{
    // strnlen bounds the length, so a user field that fills its array without a terminator is
    // still read within bounds.
    const QByteArray user(info.user, int(strnlen(info.user, sizeof info.user)));
    if (user != "admin" || !(info.loginFlags & ZK_SEARCH_DEFAULT_LOGIN))
        return false;
    const QByteArray setting = StoreSettings::defaultDevicePassword();
    if (setting.isEmpty() || !fitsField(setting, sizeof(DeviceDbRow::pwd)))
        return false;
    if (password)
        *password = setting;
    return true;
}

// Fails without touching the config when the searched address is not dotted IPv4. Otherwise the
// address doubles as the name, the group is "Default", and the login port follows the kind.
bool DeviceManageWidget::prepareSearchedDevice(const SearchResultRow &record,
                                               DeviceConfig *device) const
{
    const QByteArray address(record.info.ip, int(strnlen(record.info.ip, sizeof record.info.ip)));
    if (!parseIpv4(address.constData()))
        return false;
    DeviceManager::initDevice(device);
    device->kind = kindFromSearchType(record.info.type);
    device->dbId = 0;
    device->loginPort
            = device->kind == DeviceKind::RecorderByAddress ? kRecorderLoginPort : kDeviceLoginPort;
    copyToField(device->address, address);
    copyToField(device->name, address);
    copyToField(device->serialNumber, record.info.serial);
    copyToField(device->group, "Default");
    const QByteArray user(record.info.user,
                          int(strnlen(record.info.user, sizeof record.info.user)));
    copyToField(device->user, user);
    return true;
}

// The dialog writes into two zeroed 32-byte buffers. On cancel the config keeps whatever user and
// password it had, and the unique_ptr deletes the dialog on every path.
bool DeviceManageWidget::askCredentials(const QString &address, DeviceConfig *device)
{
    char user[32] = {};
    char password[32] = {};
    const QByteArray label = address.toUtf8();
    std::unique_ptr<InputPasswordDlg> dialog(new InputPasswordDlg(this));
    dialog->setDeviceInfo(label.constData(), user, password);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    copyToField(device->user, user);
    copyToField(device->password, password);
    return true;
}

// The checks run in order: cap, a valid index from the search model, its record, a duplicate by
// serial or by address, address parsing, then credentials. Only after all of them does the store
// see the device.
void DeviceManageWidget::SearchDevTableViewDoubleClicked(QModelIndex index)
{
    if (clientDeviceCount() >= kMaxClientDevices) {
        showHint(tr("The maximum number of device management has been reached"));
        return;
    }
    if (!index.isValid() || index.model() != m_searchModel)
        return;
    const SearchResultRow *record = rowRecord(index.row());
    if (!record)
        return;
    const QString address = m_searchModel->item(index.row(), SearchIp)->text();
    LiveDevice *bySerial = nullptr;
    DeviceManager *devices = clientRegistry();
    if (devices
        && (devices->findDeviceBySn(record->info.serial, &bySerial) == 0
            || devices->findDevice(address))) {
        showHint(tr("The device has been added"));
        return;
    }
    EventAddedDevices array(1);
    DeviceConfig *device = &array[0].config;
    if (!prepareSearchedDevice(*record, device))
        return;
    QByteArray password;
    if (takesDefaultLogin(record->info, &password))
        copyToField(device->password, password);
    else if (!askCredentials(address, device))
        return;

    int stored = 0;
    const int result = clientDeviceStore()->addDevices(g_loginUser, device, 1, &stored);
    // A zero call result with kDeviceTextTooLong as the device's own result means the store
    // refused the text lengths; this hint replaces the generic failure.
    if (result == 0 && stored == kDeviceTextTooLong) {
        showHint(tr("The device information is too long: %1").arg(address));
        return;
    }
    // The line is logged on success as well, with code 0.
    writeLog(0, "cms_db_saveDevices return error code=%d", result ? result : stored);
    if (result != 0 || stored != 0) {
        showHint(storeRefusalText(tr("Add device failure"), result != 0 ? result : stored));
        return;
    }
    // These two calls must come before the move below, since device points into array.
    addDeviceRow(device);
    removeSearchedRows(device, 1);
    if (QObject *receiver = eventReceiver())
        QCoreApplication::postEvent(receiver,
                                    new KorvaneEvent(EVENT_DEVICES_ADDED, std::move(array), 1));
    ui->m_SearchAllChkBox->setChecked(false);
}

void DeviceManageWidget::onAddDevToClientBtnClicked()
{
    if (clientDeviceCount() >= kMaxClientDevices) {
        showHint(tr("The maximum number of device management has been reached"));
        return;
    }
    // Collects checked rows by the checkbox on the IP item of the search table.
    QVector<int> checked;
    for (int row = 0; row < m_searchModel->rowCount(); ++row) {
        const QStandardItem *item = m_searchModel->item(row, SearchIp);
        if (item && item->checkState() == Qt::Checked)
            checked << row;
    }
    const int n = checked.size();
    if (n == 0) {
        tellSelectDeviceFirst();
        return;
    }

    // array has one slot per checked row, but only the first k are filled. A skipped candidate
    // does not advance k, so the next one overwrites its slot.
    std::vector<DeviceConfig> array(static_cast<size_t>(n));
    QStringList tooLong;
    int k = 0;
    // The cap applies while collecting: no password is asked for a device
    // that would not be added.
    const int room = kMaxClientDevices - clientDeviceCount();
    // The cap is hit when a new valid candidate is found with k already equal to room. Example:
    // with 250 client devices room is 6, so the seventh new candidate sets capped and stops the
    // loop before its password is asked.
    bool capped = false;
    DeviceManager *devices = clientRegistry();
    for (int row : qAsConst(checked)) {
        const SearchResultRow *record = rowRecord(row);
        if (!record)
            continue;
        const QString address = m_searchModel->item(row, SearchIp)->text();
        LiveDevice *bySerial = nullptr;
        if (devices
            && (devices->findDeviceBySn(record->info.serial, &bySerial) == 0
                || devices->findDevice(address))) {
            // With a single checked row a duplicate gets a hint; in a batch it is skipped
            // silently.
            if (n == 1) {
                showHint(tr("The device has been added"));
                return;
            }
            continue;
        }
        DeviceConfig &device = array[size_t(k)];
        if (!prepareSearchedDevice(*record, &device))
            continue;
        if (k >= room) {
            capped = true;
            break;
        }
        if (device.kind == DeviceKind::RecorderByAddress)
            copyToField(device.version,
                        record->info.type); // the recorder's model for the firmware test
        QByteArray password;
        if (takesDefaultLogin(record->info, &password)) {
            copyToField(device.password, password);
        } else if (!askCredentials(address, &device)) {
            // Cancelling the password for a single device ends quietly; in a batch it only skips
            // that device.
            if (n == 1)
                return;
            continue;
        }
        if (!fitsDeviceColumns(device)) {
            tooLong << address;
            continue;
        }
        ++k;
    }
    if (capped)
        showHint(tr("Only %1 devices can be , the maximum device allows 256 devices").arg(k));
    // When nothing was collected, only an overlong-text hint is shown; duplicates and cancels stay
    // silent.
    if (k <= 0) {
        if (!tooLong.isEmpty())
            showHint(tr("The device information is too long: %1")
                             .arg(tooLong.join(QStringLiteral(", "))));
        return;
    }

    // One result slot per collected device; a non-zero call result means the store took none of
    // them.
    std::vector<int> stored(size_t(k), 0);
    const int result = clientDeviceStore()->addDevices(g_loginUser, array.data(), k, stored.data());
    writeLog(0, "cms_db_saveDevices return error code=%d,iCount=%d", result, k);
    if (result != 0) {
        showHint(storeRefusalText(tr("Add device failure"), result));
        return;
    }
    // failed starts with the overlong addresses. refused keeps the last per-device refusal, and
    // stays 0 when only overlong text failed.
    QStringList failed = tooLong;
    int refused = 0; // the store's result of a device it did not take
    QStringList saved;
    // The event carries all k devices, with refused ones marked so the receiver can skip them; the
    // count stays k.
    EventAddedDevices added(static_cast<size_t>(k));
    for (int i = 0; i < k; ++i) {
        DeviceConfig &device = array[size_t(i)];
        added[size_t(i)].config = device;
        if (stored[size_t(i)] != 0) {
            added[size_t(i)].storeResult = -1; // the main window leaves it out
            failed << QString::fromUtf8(device.address);
            refused = stored[size_t(i)];
            continue;
        }
        appendAddedRow(&device);
        saved << QString::fromLatin1(device.address);
    }
    // Re-sorting only when a row was appended leaves the table's order and flags untouched
    // otherwise.
    if (!saved.isEmpty()) {
        m_addedColOrder = 0;
        sortAddedTable(AddedName, Qt::AscendingOrder);
        m_addedKeyOrder = 1;
    }
    // Only what was stored leaves the searched table.
    hideSearchedAddresses(saved);
    sendToMainWindow(KorvaneEvent(EVENT_DEVICES_ADDED, std::move(added), k));
    ui->m_SearchAllChkBox->setChecked(false);
    if (failed.isEmpty())
        showHint(tr("Add device success"));
    else
        showHint(storeRefusalText(
                tr("These devices could not be added: %1").arg(failed.join(QStringLiteral(", "))),
                refused));
}

// The dialog does the adding itself; this method only shows the outcome hint.
void DeviceManageWidget::onAddDevBtnClicked()
{
    std::unique_ptr<AddClientDevDlg> dialog(new AddClientDevDlg(this));
    if (dialog->exec() == QDialog::Accepted)
        showHint(tr("Add device success"));
    else if (dialog->foundAdded()) // the dialog closed itself on a known address
        showHint(tr("The device has been added"));
}

void DeviceManageWidget::onDelDevBtnClicked()
{
    // copies and rows stay index-aligned: each checked row with a live device adds one entry to
    // both, and the delete results are matched back by that index.
    QVector<DeviceConfig> copies;
    std::vector<DeviceDbRow> rows;
    for (int row = 0; row < m_addedModel->rowCount(); ++row) {
        const QStandardItem *item = m_addedModel->item(row, AddedName);
        if (!item || item->checkState() != Qt::Checked)
            continue;
        // A checked row whose address the registry does not know is skipped without a hint.
        const LiveDevice *device = addedDevice(row);
        if (!device)
            continue;
        const DeviceConfig copy = device->config();
        DeviceDbRow dbRow{};
        dbRow.id = device->dbId;
        dbRow.type = kindCode(device->kind);
        copyToField(dbRow.name, device->name);
        copyToField(dbRow.ip, device->address);
        copyToField(dbRow.sn, device->serialNumber);
        copyToField(dbRow.user, device->user);
        copyToField(dbRow.pwd, device->password);
        copyToField(dbRow.dev_group, device->group);
        copies << copy;
        rows.push_back(dbRow);
    }
    if (copies.isEmpty()) {
        tellSelectDeviceFirst();
        return;
    }
    QStringList names;
    for (const DeviceConfig &copy : qAsConst(copies))
        names << QString::fromUtf8(copy.address);
    // Nothing reaches the store unless the user confirms.
    if (!askConfigQuestion(this,
                           tr("Hint"),
                           tr("Delete these devices from the client: %1? Their live view and "
                              "recording stop.")
                                   .arg(names.join(QStringLiteral(", ")))))
        return;
    // The store refused the whole call (no database): nothing was deleted.
    const int result = cms_db_deleteDevice(g_loginUser, rows.data(), int(rows.size()));
    QVector<DeviceConfig> deleted;
    QStringList failed;
    // A non-zero call result fails every device and is the code shown. Otherwise the last non-zero
    // per-row storeResult is shown.
    int refused = result; // the store's result of a device it kept
    for (int i = 0; i < copies.size(); ++i) {
        if (result != 0 || rows[size_t(i)].storeResult != 0) {
            failed << QString::fromUtf8(copies[i].address);
            if (result == 0)
                refused = rows[size_t(i)].storeResult;
        } else {
            deleted << copies[i];
        }
    }
    // Only deleted devices are announced, and their added rows move back to the search table.
    // Failed devices keep their rows.
    if (!deleted.isEmpty()) {
        sendToMainWindow(KorvaneEvent(EVENT_DEVICES_DELETED,
                                      EventDevices(deleted.cbegin(), deleted.cend()),
                                      deleted.size()));
        returnDevicesToSearchList(deleted.data(), deleted.size());
    }
    ui->m_AddAllChkBox->setChecked(false);
    if (!failed.isEmpty())
        showHint(storeRefusalText(
                tr("These devices could not be deleted: %1").arg(failed.join(QStringLiteral(", "))),
                refused));
}

// Only the first selected row is edited. The dialog works on a copy of the config, so the live
// device is not changed here.
void DeviceManageWidget::onEditDevBtnClicked()
{
    const QModelIndexList selected
            = ui->m_AddDevTableView->selectionModel()
                      ? ui->m_AddDevTableView->selectionModel()->selectedRows()
                      : QModelIndexList();
    if (selected.isEmpty()) {
        tellSelectDeviceFirst();
        return;
    }
    const int row = selected.first().row();
    const LiveDevice *device = addedDevice(row);
    if (!device)
        return;
    DeviceConfig copy = device->config();

    std::unique_ptr<EditClientDevDlg> dialog(new EditClientDevDlg(this));
    dialog->setDevice(&copy);
    // Accepted only when the store took the change.
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The event is sent before the table update, and only the name cell is refreshed; the other
    // cells keep their text.
    sendToMainWindow(KorvaneEvent(EVENT_DEVICE_EDITED, copy, 1));
    const QString name = QString::fromUtf8(copy.name);
    QStandardItem *item = m_addedModel->item(row, AddedName);
    if (item) {
        item->setText(name);
        item->setData(ipv4SortKey(name), kSortRole);
    }
}
