// The device management page, hosted by the tool page CDeviceManagement.
// Upper half: the devices the LAN search finds (polled every 3 s), with the
// actions on found devices (add, network settings, full netcom, factory
// defaults). Lower half: the client devices (add by hand, edit, delete,
// batch operations). Both tables sort by role-256 keys (IPv4 addresses as
// host-order numbers).
//
// Every change to the client devices is stored first; only what the store
// took is shown and reaches the main window (events 1007 added, 1008
// deleted, 1009 edited), which updates the registry, the live view and the
// playback side.
//
// Files: DeviceManageWidget.cpp (page, layout, check boxes, forwarding),
// _Search.cpp (search and the searched table), _Added.cpp (client devices),
// _Actions.cpp (actions on found devices). GUI thread only.
#pragma once

#include "device/LiveDevice.h"
#include "devmgmt/SearchResultRow.h"

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QVector>
#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class DeviceManageWidget;
}

class KorvaneEvent;

struct LiveDevice;
struct DeviceStatusRecord;
class BatchOperationDlg;
class QNvrWebMessageBox;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class DeviceManageWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSortRole = 256;   // sort key of every item
    static constexpr int kRecordRole = 257; // searched table, column 0: the row's SearchResultRow
    static constexpr int kMaxClientDevices = 256;
    static constexpr int kSearchIntervalMs = 3000;

    enum SearchColumn {
        SearchIp = 0,
        SearchType,
        SearchSerial,
        SearchCloudId,
        SearchNetcom,
        SearchChannelName,
        SearchVersion,
        SearchColumnCount
    };
    enum AddedColumn {
        AddedName = 0,
        AddedIp,
        AddedSerial,
        AddedType,
        AddedState,
        AddedVersion,
        AddedColumnCount
    };

    explicit DeviceManageWidget(QWidget *parent = nullptr);
    ~DeviceManageWidget() override;

    void layoutWidgets();

    // Searched devices.
    void addSearchResult(SearchResultRow row);
    void returnDevicesToSearchList(DeviceConfig *devices, int count);
    void removeSearchedRows(const DeviceConfig *devices, int count);
    // Arrays of copies only: an array of registry records would be walked
    // with the wrong stride.
    void returnDevicesToSearchList(LiveDevice *devices, int count) = delete;
    void removeSearchedRows(const LiveDevice *devices, int count) = delete;
    // -1 for null, else 0 (also when the search did not find the device).
    int restoreSearchedRow(const DeviceConfig *device);
    // True when a shown searched row has this address; the row of the device
    // with serial exceptSerial (may be null) does not count.
    bool isSearchedAddress(const QString &address, const char *exceptSerial = nullptr) const;
    void applyModifiedSearchRows(const QList<SearchResultRow> &rows);
    void clearSearchTable();

    // Client devices.
    void reloadAddedDevices();
    // -1 for null, else 0.
    int addDeviceRow(const DeviceConfig *device);
    int updateDeviceVersion(LiveDevice *device);
    int updateDeviceSerial(const char *serial, const char *address);
    int onLoginResult(LiveDevice *device);

    // Device status codes for the batch dialog (its replies it claims).
    void onDeviceStatus(DeviceStatusRecord *record);

    // For a searched device reporting user and flags: true when it may be
    // added with the default device password (user "admin", the device flags
    // its factory log-in, the setting is not empty), which *password gets.
    static bool takesDefaultLogin(const SearchDevInfo &info, QByteArray *password);

    BatchOperationDlg *batchDialog() const { return m_batchDlg; }
    QNvrWebMessageBox *hintBox() const { return m_hintBox; }
    Ui::DeviceManageWidget *form() const { return ui.get(); }
    QStandardItemModel *searchModel() const { return m_searchModel; }
    QStandardItemModel *addedModel() const { return m_addedModel; }
    const QList<SearchResultRow> &searchResults() const { return m_searchResults; }
    int searchCount() const { return m_searchCount; }
    bool isSearching() const { return m_searching; }
    // The row of the client device with that address (IP column), or -1.
    int addedRow(const QString &address) const;
    // The searched row with that address (IP column), or -1.
    int searchedRow(const QString &address) const;
    // Poll interval of the search (tests and the benchmark shorten it).
    void setSearchIntervalMs(int ms) { m_searchIntervalMs = ms; }

private slots:
    void onSearchDevTableViewSort(int index);
    void OnDevSearchTimer();
    void onSearchDevBtnClicked();
    void onModifyIPBtnClicked();
    void onModifyAllIPBtnClicked();
    void onAddDevToClientBtnClicked();
    void onOpenAllNetBtnClicked();
    void onCloseAllNetBtnClicked();
    void onRestoreBtnClicked();
    void SearchAllChkBoxStateChanged();
    void SearchViewTableItemClicked(QModelIndex IndexSel);
    void SearchDevTableViewDoubleClicked(QModelIndex index);
    void onAddDevTableViewSort(int index);
    void onDelDevBtnClicked();
    void onAddDevBtnClicked();
    void onEditDevBtnClicked();
    void onBatchUpgradeBtnClicked();
    void AddAllChkBoxStateChanged();
    void AddViewTableItemClicked(QModelIndex IndexSel);

private:
    // While alive, a change of at least kBulkRows rows is made with the
    // tables' views detached from their models (one view update at the end).
    class BulkUpdate
    {
    public:
        BulkUpdate(DeviceManageWidget *page, int rows);
        ~BulkUpdate();

    private:
        DeviceManageWidget *m_page;
        bool m_detached = false;
    };
    static constexpr int kBulkRows = 100;

    void setupTables();
    void setColumnWidths();
    void showHint(const QString &text);
    // Said by every action that found no selected or checked device.
    void tellSelectDeviceFirst();
    void startSearch();
    // The row's items built from a record; kindText for column 1.
    QList<QStandardItem *> searchedRowItems(const SearchResultRow &row, const QString &kindText);
    void appendSearchedRows(const QList<QList<QStandardItem *>> &rows);
    // Hides the first searched row of each address.
    void hideSearchedAddresses(const QStringList &addresses);
    // Shows the found devices again (each once), one sort for all.
    void restoreSearchedRows(const QVector<const DeviceConfig *> &devices);
    void sortSearchTable(Qt::SortOrder order);
    SearchResultRow *rowRecord(int row) const;
    SearchResultRow *searchListEntryBySerial(const char *serial);
    void setSearchedAddress(int row, const QString &address);
    void setNetcomState(bool open);
    void sortAddedTable(int column, Qt::SortOrder order);
    // A row for the device, not sorted yet; a new device is off line.
    void appendAddedRow(const DeviceConfig *device, DeviceState state = DeviceState::Offline);
    void setAddedCell(int row, int column, const QString &text);
    QString connectStateText(DeviceState state) const;
    // Prepares a device from a searched row (kind, ports, address, serial,
    // group "Default"); false when its address is no strict IPv4 address.
    bool prepareSearchedDevice(const SearchResultRow &record, DeviceConfig *device) const;
    // Asks the password prompt for the device; false when rejected or the
    // entered texts do not fit.
    bool askCredentials(const QString &address, DeviceConfig *device);
    bool isClientDevice(const QString &address, const char *serial) const;
    int clientDeviceCount() const;
    // The client device of an added row (by its IP column), or null.
    LiveDevice *addedDevice(int row) const;
    // Sends a 1007-1009 event to the main window; false when there is none.
    bool sendToMainWindow(KorvaneEvent &&event);

    std::unique_ptr<Ui::DeviceManageWidget> ui;
    QNvrWebMessageBox *m_hintBox = nullptr;      // child
    BatchOperationDlg *m_batchDlg = nullptr;     // child, made once
    QStandardItemModel *m_addedModel = nullptr;  // child
    QStandardItemModel *m_searchModel = nullptr; // child
    QTimer *m_searchTimer = nullptr;             // child
    int m_addedKeyOrder = 0;
    int m_addedColOrder = 0;

    QList<SearchResultRow> m_searchResults;
    // Every searched row's own record copy (role 257 points into it), shown
    // or hidden; freed when the table is cleared.
    std::vector<std::unique_ptr<SearchResultRow>> m_rowCopies;
    QHash<QByteArray, SearchResultRow *> m_copyBySerial; // into m_rowCopies: one copy per device
    int m_searchCount = 0;
    int m_searchIpOrder = 0;
    int m_searchColOrder = 0;
    bool m_searching = false;
    int m_searchIntervalMs = kSearchIntervalMs;
};
