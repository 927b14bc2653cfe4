// The device-management widget hosted by the device-management tool page.
// So far it holds only what the main window calls: the table of added
// devices (address, name, type and version, connection text) and the list of
// devices found by the search. Searching, adding, editing, re-addressing and
// batch operations come with the device-management work.
// GUI thread only.
#pragma once

#include "devmgmt/SearchResultRow.h"

#include <QList>
#include <QWidget>

struct LiveDevice;
struct DeviceMessageRecord;
class BatchOperationDlg;
class QTableWidget;

class DeviceManageWidget : public QWidget
{
    Q_OBJECT
public:
    enum Column { ColAddress = 0, ColName, ColType, ColVersion, ColState, ColCount };

    explicit DeviceManageWidget(QWidget *parent = nullptr);
    ~DeviceManageWidget() override;

    void layoutWidgets();
    void reloadAddedDevices();
    void addSearchResult(SearchResultRow row);
    void returnDevicesToSearchList(LiveDevice *devices, int count);
    void updateDeviceVersion(LiveDevice *device);
    void updateDeviceSerial(const char *serial, const char *address);
    // -1 for null, else 0.
    int onLoginResult(LiveDevice *device);
    int onBatchReply(DeviceMessageRecord *record);

    BatchOperationDlg *batchDialog() const { return m_batchDialog; }
    QTableWidget *addedTable() const { return m_added; }
    const QList<SearchResultRow> &searchResults() const { return m_searchResults; }
    // The row of the added device with that address, or -1.
    int addedRow(const QString &address) const;

private:
    void setRow(int row, const LiveDevice *device);

    QTableWidget *m_added = nullptr;           // child
    QList<SearchResultRow> m_searchResults;
    BatchOperationDlg *m_batchDialog = nullptr; // no batch dialog yet
};
