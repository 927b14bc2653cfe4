// The device-management tool page: hosts DeviceManageWidget and forwards the
// main window's calls to it while it exists. GUI thread only.
#pragma once

#include "devmgmt/SearchResultRow.h"

#include <QWidget>

struct DeviceConfig;
struct LiveDevice;
struct DeviceStatusRecord;
class DeviceManageWidget;

class CDeviceManagement : public QWidget
{
    Q_OBJECT
public:
    explicit CDeviceManagement(QWidget *parent = nullptr);
    ~CDeviceManagement() override;

    void reloadAddedDevices();
    void layoutPage();
    void onDeviceMessage(DeviceStatusRecord *record);
    void returnDevicesToSearchList(DeviceConfig *devices, int count);
    void returnDevicesToSearchList(LiveDevice *devices, int count)
            = delete; // arrays of copies only
    int onLoginResult(LiveDevice *device);

    DeviceManageWidget *widget() const { return m_widget; }

private:
    DeviceManageWidget *m_widget = nullptr; // owned; null once destruction began
};
