/*
 * A grey window hosting one DeviceManageWidget, which layoutPage sizes to fill it. Every other
 * method forwards to that widget and does nothing once the pointer has been cleared.
 */
#include "shell/CDeviceManagement.h"

#include "common/Globals.h"
#include "devmgmt/DeviceManageWidget.h"

CDeviceManagement::CDeviceManagement(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(g_appTitle);
    resize(400, 300);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 236, 236));
    setPalette(pal);
    setAutoFillBackground(true);
    m_widget = new DeviceManageWidget(this);
}

CDeviceManagement::~CDeviceManagement()
{
    // Clearing the pointer before the delete means any forwarder reached while the child is being
    // destroyed finds null and returns.
    DeviceManageWidget *widget = m_widget;
    m_widget = nullptr;
    delete widget;
}

void CDeviceManagement::reloadAddedDevices()
{
    if (m_widget)
        m_widget->reloadAddedDevices();
}

void CDeviceManagement::layoutPage()
{
    if (!m_widget)
        return;
    m_widget->setGeometry(0, 0, width(), height());
    m_widget->layoutWidgets();
    m_widget->show();
}

void CDeviceManagement::onDeviceMessage(DeviceStatusRecord *record)
{
    if (m_widget && record)
        m_widget->onDeviceStatus(record);
}

void CDeviceManagement::returnDevicesToSearchList(DeviceConfig *devices, int count)
{
    if (m_widget && devices)
        m_widget->returnDevicesToSearchList(devices, count);
}

int CDeviceManagement::onLoginResult(LiveDevice *device)
{
    if (m_widget)
        m_widget->onLoginResult(device);
    // The result is 0 whether or not a widget was there.
    return 0;
}
