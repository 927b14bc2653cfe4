// Picks the cameras and recorder channels a record strategy records: every
// client device and channel that no strategy lists yet, in the order of the
// device addresses (a recorder's channels at its place, in channel order);
// "Add" appends one entry per selected row to the caller's record (at most 20
// devices a strategy). GUI thread only.
#pragma once

#include "store/StoreRows.h"
#include "widgets/DropShadowWidget.h"

#include <QIcon>

#include <memory>

namespace Ui {
class recordAddDevicesDlg;
}
class DeviceManager;
class QTableWidget;
class RecordManager;
struct LiveDevice;

class recordAddDevicesDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxDevices = 20;

    // devices and engine null: the client core's.
    recordAddDevicesDlg(RecordScheduleInfo *rec,
                        QWidget *parent = nullptr,
                        DeviceManager *devices = nullptr,
                        RecordManager *engine = nullptr);
    ~recordAddDevicesDlg() override;

    QTableWidget *table() const;

public slots:
    void on_m_btnOK_clicked();
    void on_m_btnCancle_clicked();
    void on_m_btnClose_clicked();

private:
    void fillTable();
    void addRow(LiveDevice *device);
    QIcon stateIcon(const LiveDevice *device) const;

    std::unique_ptr<Ui::recordAddDevicesDlg> ui;
    QIcon m_icons[6]; // online, offline, recording, playing, playing and recording, password error
    RecordScheduleInfo *m_rec = nullptr; // the caller's
    int m_devicesAtStart = 0;
    DeviceManager *m_devices = nullptr;
    RecordManager *m_engine = nullptr;
};
