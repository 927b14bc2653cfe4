// The upper half of the page: the LAN search, polled by a timer, and the
// table of found devices that are not client devices yet.
#include "devmgmt/DeviceManageWidget.h"

#include "common/DeviceKey.h"
#include "common/Ipv4Text.h"
#include "common/LogWriter.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"
#include "devmgmt/ClientRegistry.h"
#include "devmgmt/SearchedDevice.h"
#include "ui_DeviceManageWidget.h"

#include <QHash>
#include <QHeaderView>
#include <QSet>
#include <QStandardItemModel>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Display text and sort role are the same string, so these columns sort as plain text.
QStandardItem *textItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setData(text, DeviceManageWidget::kSortRole);
    return item;
}

// Removes the rows (any order) in as few steps as their ranges allow: a
// table with a view pays for every removal.
void removeRows(QStandardItemModel *model, QVector<int> rows)
{
    // Sorting descending means removing a later range never shifts the rows still to be removed.
    // Example: rows {5, 2, 4, 3, 9} sort to 9, 5, 4, 3, 2 and become removeRows(9, 1) then
    // removeRows(2, 4).
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int i = 0; i < rows.size();) {
        int j = i + 1;
        // Extends the run while each next row is one less than the previous.
        while (j < rows.size() && rows[j] == rows[j - 1] - 1)
            ++j;
        model->removeRows(rows[j - 1], j - i);
        i = j;
    }
}

// The rows of every address in the table's column, top to bottom.
QHash<QString, QVector<int>> rowsByText(QStandardItemModel *model, int column)
{
    QHash<QString, QVector<int>> out;
    for (int row = 0; row < model->rowCount(); ++row) {
        // Rows without an item in the column are left out; each list holds its rows in ascending
        // order.
        if (const QStandardItem *item = model->item(row, column))
            out[item->text()] << row;
    }
    return out;
}

// The compare stops at the field's size, so serials that fill the array without a terminator still
// compare correctly.
bool sameSerial(const SearchDevInfo &a, const char *serial)
{
    return std::strncmp(a.serial, serial, sizeof a.serial) == 0;
}

} // namespace

// Stopping halts the library search and the timer but keeps the table and results; starting clears
// them.
void DeviceManageWidget::onSearchDevBtnClicked()
{
    const bool wasSearching = m_searching;
    m_searching = !m_searching;
    if (wasSearching) {
        ui->m_SearchDevBtn->setText(tr("Start SearchDev"));
        zentrikApi().stopSearch();
        m_searchTimer->stop();
        return;
    }
    ui->m_SearchDevBtn->setText(tr("Stop SearchDev"));
    startSearch();
}

// Everything from the previous search is dropped before the library starts, and the timer starts
// after it. The sort flags reset, so the first batch sorts ascending.
void DeviceManageWidget::startSearch()
{
    clearSearchTable();
    m_searchResults.clear();
    m_searchCount = 0;
    ui->m_lbSearchDevNum->setText(QString());
    m_searchIpOrder = 0;
    m_searchColOrder = 0;
    zentrikApi().startSearch();
    m_searchTimer->start(m_searchIntervalMs);
    ui->m_SearchAllChkBox->setChecked(false);
}

// Fetches only the results between the last seen count and the library's current total.
void DeviceManageWidget::OnDevSearchTimer()
{
    const ZentrikApi &library = zentrikApi();
    const int total = library.getSearchCount();
    const int fresh = total - m_searchCount;
    if (fresh >= 1) {
        QList<QList<QStandardItem *>> rows;
        for (int i = m_searchCount; i < total; ++i) {
            SearchResultRow row;
            if (library.getSearchResult(i, &row.info) != 0)
                continue; // skipped for good: the count moves past it
            // Both indices hold the library's position of the result.
            row.index = i;
            row.searchIndex = i;
            // The library's texts may fill their fields: terminate them here.
            row.info.serial[sizeof row.info.serial - 1] = '\0';
            row.info.type[sizeof row.info.type - 1] = '\0';
            row.info.ip[sizeof row.info.ip - 1] = '\0';
            // Every fetched result is kept in m_searchResults, even those not shown, so
            // restoreSearchedRows can bring them back later by serial.
            m_searchResults.append(row);
            // Only plain dotted addresses become rows: they are the devices'
            // keys, folder names and connect targets later.
            if (!parseIpv4(row.info.ip) || !isSafeDeviceKey(row.info.ip)) {
                writeLog(1,
                         "search result %d not shown: its address is not a dotted IPv4 address",
                         i);
                continue;
            }
            // A result is hidden only when both its address and its serial are already known to
            // the registry.
            if (isClientDevice(QString::fromLatin1(row.info.ip), row.info.serial))
                continue;
            rows << searchedRowItems(row, searchKindText(row.info.type));
        }
        appendSearchedRows(rows);
        // Each tick that brings results flips m_searchIpOrder, so the next tick or IP header click
        // sorts the other way.
        sortSearchTable(m_searchIpOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        m_searchIpOrder = m_searchIpOrder ? 0 : 1;
    }
    // Whatever fresh is, including zero or negative, m_searchCount ends equal to total.
    m_searchCount += fresh;
    ui->m_lbSearchDevNum->setText(QString::number(m_searchCount));
}

// Both lookups must succeed, possibly on two different devices. The add paths, by contrast, treat
// either match as already added.
bool DeviceManageWidget::isClientDevice(const QString &address, const char *serial) const
{
    DeviceManager *devices = clientRegistry();
    if (!devices)
        return false;
    LiveDevice *byAddress = devices->findDevice(address);
    LiveDevice *bySerial = nullptr;
    devices->findDeviceBySn(serial, &bySerial);
    return byAddress && bySerial;
}

// Rows with the same serial share one record copy. Example: a device shown, hidden and shown again
// reuses its copy, overwritten with the new result.
QList<QStandardItem *> DeviceManageWidget::searchedRowItems(const SearchResultRow &row,
                                                            const QString &kindText)
{
    const SearchDevInfo &info = row.info;
    const QString address = searchFieldText(info.ip, sizeof info.ip);
    auto *first = new QStandardItem(address);
    first->setData(ipv4SortKey(address), kSortRole);
    // A device shown again gets its earlier copy back, refreshed.
    const QByteArray serial(info.serial, int(strnlen(info.serial, sizeof info.serial)));
    SearchResultRow *&copy = m_copyBySerial[serial];
    if (copy) {
        *copy = row;
    } else {
        m_rowCopies.push_back(std::make_unique<SearchResultRow>(row));
        copy = m_rowCopies.back().get();
    }
    // The model holds only a raw pointer. The copy stays valid until clearSearchTable frees
    // m_rowCopies, so rows must be cleared no later than that.
    first->setData(QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(copy)), kRecordRole);
    first->setCheckable(true);
    first->setCheckState(Qt::Unchecked);

    // rowRecord reads the record from the SearchIp column, so that column must be this first item.
    QList<QStandardItem *> items{first};
    items << textItem(kindText) << textItem(searchFieldText(info.serial, sizeof info.serial))
          << textItem(searchCloudId(info)) << textItem(tr(netcomStateKey(info, kindText)))
          << textItem(searchChannelName(info))
          << textItem(searchFieldText(info.fsVersion, sizeof info.fsVersion));
    return items;
}

// An empty list changes nothing; otherwise the rows are inserted at the end, then filled cell by
// cell.
void DeviceManageWidget::appendSearchedRows(const QList<QList<QStandardItem *>> &rows)
{
    if (rows.isEmpty())
        return;
    // One insertion for all rows: a table with a view pays for every one.
    const int first = m_searchModel->rowCount();
    m_searchModel->insertRows(first, rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            m_searchModel->setItem(first + r, c, rows[r][c]);
    }
}

// The table is always sorted by the IP column here, and the header indicator follows the sort.
void DeviceManageWidget::sortSearchTable(Qt::SortOrder order)
{
    QHeaderView *header = ui->m_SearchDevTableView->horizontalHeader();
    m_searchModel->setSortRole(kSortRole);
    header->setSortIndicatorShown(true);
    m_searchModel->sort(SearchIp, order);
    header->setSortIndicator(SearchIp, order);
}

// The IP column has its own toggle and indicator. Every other column shares m_searchColOrder and
// hides the indicator.
void DeviceManageWidget::onSearchDevTableViewSort(int index)
{
    QHeaderView *header = ui->m_SearchDevTableView->horizontalHeader();
    if (index == SearchIp) {
        sortSearchTable(m_searchIpOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        m_searchIpOrder = m_searchIpOrder ? 0 : 1;
        return;
    }
    header->setSortIndicatorShown(false);
    m_searchModel->sort(index, m_searchColOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_searchColOrder = m_searchColOrder ? 0 : 1;
}

SearchResultRow *DeviceManageWidget::rowRecord(int row) const
{
    const QStandardItem *item = m_searchModel->item(row, SearchIp);
    // A row without record data yields a zero quintptr and so a null pointer.
    return item ? reinterpret_cast<SearchResultRow *>(item->data(kRecordRole).value<quintptr>())
                : nullptr;
}

// Returns the first entry with this serial, or null.
SearchResultRow *DeviceManageWidget::searchListEntryBySerial(const char *serial)
{
    for (SearchResultRow &entry : m_searchResults) {
        if (sameSerial(entry.info, serial))
            return &entry;
    }
    return nullptr;
}

int DeviceManageWidget::searchedRow(const QString &address) const
{
    for (int row = 0; row < m_searchModel->rowCount(); ++row) {
        const QStandardItem *item = m_searchModel->item(row, SearchIp);
        if (item && item->text() == address)
            return row;
    }
    return -1;
}

// Only the list grows; no table row is created.
void DeviceManageWidget::addSearchResult(SearchResultRow row)
{
    m_searchResults.append(row);
}

void DeviceManageWidget::removeSearchedRows(const DeviceConfig *devices, int count)
{
    if (!devices)
        return;
    QStringList addresses;
    for (int i = 0; i < count; ++i)
        addresses << QString::fromLatin1(devices[i].address);
    hideSearchedAddresses(addresses);
}

// An address not shown is skipped. An address listed twice hides two rows, one per listing.
void DeviceManageWidget::hideSearchedAddresses(const QStringList &addresses)
{
    // Each address hides its first row; record copies stay until the table
    // is cleared.
    BulkUpdate bulk(this, addresses.size());
    QHash<QString, QVector<int>> shown = rowsByText(m_searchModel, SearchIp);
    QVector<int> rows;
    for (const QString &address : addresses) {
        auto it = shown.find(address);
        if (it == shown.end() || it->isEmpty())
            continue;
        rows << it->takeFirst();
    }
    removeRows(m_searchModel, rows);
}

// Removes the first added row per address, then returns to the search table only the devices whose
// added row was found.
void DeviceManageWidget::returnDevicesToSearchList(DeviceConfig *devices, int count)
{
    if (!devices)
        return;
    BulkUpdate bulk(this, count);
    QHash<QString, QVector<int>> added = rowsByText(m_addedModel, AddedIp);
    QVector<int> rows;
    QVector<const DeviceConfig *> removed;
    for (int i = 0; i < count; ++i) {
        auto it = added.find(QString::fromLatin1(devices[i].address));
        if (it == added.end() || it->isEmpty())
            continue;
        rows << it->takeFirst();
        removed << &devices[i];
    }
    removeRows(m_addedModel, rows);
    restoreSearchedRows(removed);
}

int DeviceManageWidget::restoreSearchedRow(const DeviceConfig *device)
{
    if (!device)
        return -1;
    restoreSearchedRows({device});
    return 0;
}

void DeviceManageWidget::restoreSearchedRows(const QVector<const DeviceConfig *> &devices)
{
    // Looked up once for all: the search list by serial, the shown addresses.
    QHash<QByteArray, int> bySerial;
    // Walking backwards means each serial ends up mapped to its earliest entry. Example: entries 0
    // and 3 with one serial map to 0.
    for (int i = m_searchResults.size() - 1; i >= 0; --i) {
        const SearchDevInfo &info = m_searchResults[i].info;
        bySerial.insert(QByteArray(info.serial, int(strnlen(info.serial, sizeof info.serial))), i);
    }
    QSet<QString> shown;
    for (int row = 0; row < m_searchModel->rowCount(); ++row)
        shown.insert(m_searchModel->item(row, SearchIp)->text());
    QList<QList<QStandardItem *>> rows;
    for (const DeviceConfig *device : devices) {
        const auto entry = bySerial.constFind(
                QByteArray(device->serialNumber,
                           int(strnlen(device->serialNumber, sizeof device->serialNumber))));
        if (entry == bySerial.constEnd())
            continue; // not found by this search: it does not come back
        const SearchResultRow &row = m_searchResults[entry.value()];
        const QString address = searchFieldText(row.info.ip, sizeof row.info.ip);
        // A device the table already shows comes back only once.
        if (shown.contains(address) || !parseIpv4(address))
            continue;
        // The kind text comes from the stored device's kind, not from the search result's type.
        rows << searchedRowItems(row, kindTextOfCode(device->kind));
        shown.insert(address);
    }
    appendSearchedRows(rows);
    // Sorted in the order the table already has (the flag names the next one).
    if (!rows.isEmpty())
        sortSearchTable(m_searchIpOrder == 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// True if any row shows the address, except rows whose record has exceptSerial. A row without a
// record always counts.
bool DeviceManageWidget::isSearchedAddress(const QString &address, const char *exceptSerial) const
{
    for (int row = 0; row < m_searchModel->rowCount(); ++row) {
        const QStandardItem *item = m_searchModel->item(row, SearchIp);
        if (!item || item->text() != address)
            continue;
        const SearchResultRow *record = rowRecord(row);
        if (exceptSerial && record && sameSerial(record->info, exceptSerial))
            continue;
        return true;
    }
    return false;
}

// Text and sort key change together, so a later IP sort places the new address correctly.
void DeviceManageWidget::setSearchedAddress(int row, const QString &address)
{
    QStandardItem *item = m_searchModel->item(row, SearchIp);
    if (!item)
        return;
    item->setText(address);
    item->setData(ipv4SortKey(address), kSortRole);
}

void DeviceManageWidget::applyModifiedSearchRows(const QList<SearchResultRow> &rows)
{
    // Only the first row whose serial cell matches is updated; results with no matching row change
    // only the list below.
    for (const SearchResultRow &changed : rows) {
        for (int row = 0; row < m_searchModel->rowCount(); ++row) {
            SearchResultRow *record = rowRecord(row);
            const QStandardItem *serial = m_searchModel->item(row, SearchSerial);
            if (!record || !serial
                || serial->text()
                           != searchFieldText(changed.info.serial, sizeof changed.info.serial))
                continue;
            record->info = changed.info; // the stored index stays
            setSearchedAddress(row, searchFieldText(changed.info.ip, sizeof changed.info.ip));
            break;
        }
    }
    m_searchModel->setSortRole(kSortRole);
    // The search list is updated as well, so a later restore uses the new address.
    for (const SearchResultRow &changed : rows) {
        if (SearchResultRow *entry = searchListEntryBySerial(changed.info.serial))
            entry->info = changed.info;
    }
}

void DeviceManageWidget::clearSearchTable()
{
    // Rows go before the copies are freed, since items hold raw pointers into m_rowCopies.
    if (m_searchModel)
        m_searchModel->removeRows(0, m_searchModel->rowCount());
    m_copyBySerial.clear();
    m_rowCopies.clear();
}
