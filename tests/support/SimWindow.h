// The whole client for the tests against a simulator (which the test
// starts): the main window starting the client core and the device library
// the way the log-in does, over the run's own folder (AppFolder: database,
// settings). The window's own start-up and close are what the tests drive,
// so a run may start it more than once over one folder. GUI thread only.
#pragma once

#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "devmgmt/DeviceManageWidget.h"
#include "shell/CDeviceManagement.h"
#include "shell/MainWindow.h"
#include "tests/support/SimClient.h"

#include <QStandardItemModel>
#include <QtTest>
#include <memory>

namespace simtest {

class SimWindow
{
public:
    // The database and settings are the AppFolder's of the test.
    void start()
    {
        m_window = std::make_unique<MainWindow>();
        setEventReceiver(m_window.get());
        g_clientCore = new ClientCore(nullptr);
        g_clientCore->initSdk(LoginType::Local);
        registry()->loadAll();
        m_window->initWindow(LoginType::Local);
        m_window->resize(1280, 800);
        m_window->show();
    }
    // Closing logs every device out and tears the libraries down.
    bool stop()
    {
        const bool closed = m_window && m_window->close();
        m_window.reset();
        setEventReceiver(nullptr);
        return closed;
    }
    ~SimWindow() { stop(); }

    MainWindow *window() const { return m_window.get(); }
    DeviceManager *registry() const
    {
        return g_clientCore ? g_clientCore->deviceManager() : nullptr;
    }
    DeviceManageWidget *page() const { return m_window->deviceManagementPage()->widget(); }
    LiveDevice *device(const QString &address) const
    {
        return registry() ? registry()->findDevice(address) : nullptr;
    }
    int state(const QString &address) const
    {
        LiveDevice *d = device(address);
        return d ? stateCode(d->state) : -1;
    }
    // Starts the page's search, polled every 200 ms, and waits for count results.
    bool search(int count)
    {
        page()->setSearchIntervalMs(200);
        if (!page()->isSearching())
            QMetaObject::invokeMethod(page(), "onSearchDevBtnClicked");
        // A poll that reads a result shows its row at once.
        return QTest::qWaitFor([&] { return page()->searchCount() >= count; }, 20000);
    }

private:
    std::unique_ptr<MainWindow> m_window;
};

} // namespace simtest
