// What the remote configuration tests against a private simulator share:
// the simulator, the host, the test's settings and message boxes, the
// cameras' log-in handles, the simulator's control lines, screenshots that
// must not be blank, and (over the dialog host) opening the dialog, showing
// a page, reading its fields and saving it.
#pragma once

#include "ConfigSimHost.h"
#include "RemoteCfgFixture.h"

#include "common/Globals.h"
#include "tests/support/SimProcess.h"

#include <QImage>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>

namespace rctest {

// Saves a grab of the widget; false when saving failed or the picture is
// blank: fewer than `minColours` colours among the pixels of every
// `step`-th row and column.
inline bool saveShot(QWidget *widget, const QString &name, int step = 3, int minColours = 4)
{
    const QImage image = widget->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 16; y += step)
        for (int x = 0; x < image.width() && colours.size() < 16; x += step)
            colours.insert(image.pixel(x, y));
    return image.save(name) && colours.size() >= minColours;
}

template<class Host> class SimTest : public QObject
{
protected:
    std::unique_ptr<simtest::SimProcess> m_sim;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<SettingsScope> m_settings;
    std::unique_ptr<MessageRecorder> m_messages;
    QMap<int, int> m_handles;

    // After the simulator: the skins' folder, the test's settings (reply
    // time-out, pairing address), the message boxes and the host.
    void startHost(int timeoutMs = 3000, const QString &appAddress = QString())
    {
        g_appDir = qEnvironmentVariable("KORVANE_BIN");
        m_settings = std::make_unique<SettingsScope>(timeoutMs, appAddress);
        m_messages = std::make_unique<MessageRecorder>();
        m_host = std::make_unique<Host>();
    }
    // Logs the cameras in as admin/"pw" and keeps their handles; the address
    // of the first camera whose log-in failed, empty when all came in.
    std::string loginAll(std::initializer_list<int> cameras)
    {
        for (int camera : cameras) {
            const int handle = m_host->login(dev(camera), "pw");
            if (handle <= 0)
                return dev(camera);
            m_handles.insert(camera, handle);
        }
        return std::string();
    }
    // The host, boxes, settings and simulator gone, in that order.
    void stopHost()
    {
        m_host.reset();
        m_messages.reset();
        m_settings.reset();
        m_sim.reset();
    }

    std::string dev(int i) const { return m_sim->device(i); }
    QString control(const std::string &line)
    {
        return QString::fromStdString(m_sim->control(line));
    }
    // The camera's block of that command as the simulator holds it.
    QString block(int camera, int cmd)
    {
        return control("config " + dev(camera) + " " + std::to_string(cmd));
    }
    // The streams the camera has open now.
    int openStreams(int camera)
    {
        return control("streams " + dev(camera)).section("open=", 1).section(' ', 0, 0).toInt();
    }
};

// Over the dialog host: the dialog, its pages and their fields.
class DialogSimTest : public SimTest<ConfigSimHost>
{
protected:
    RemoteConfigSetting *dialog() const { return m_host->dialog(); }
    QWidget *shown() const { return dialog()->pageStack()->currentWidget(); }
    // Opens the dialog for the camera and waits for its first page.
    bool open(int camera)
    {
        return m_host->openDialog(m_handles.value(camera))
               && QTest::qWaitFor([&] { return shown() == dialog()->page(100); }, kHostWaitMs);
    }
    // Selects a page and waits until it is shown; false when the wait ends
    // otherwise.
    bool showPage(int id)
    {
        if (!dialog()->selectPage(id))
            return false;
        return QTest::qWaitFor(
                       [&] {
                           return shown() == dialog()->page(id) || !dialog()->isWaitingForPage();
                       },
                       kHostWaitMs)
               && shown() == dialog()->page(id);
    }
    // Closes the dialog, opens it again and shows the page.
    bool reopen(int camera, int page)
    {
        m_host->closeDialog();
        return open(camera) && showPage(page);
    }
    template<class T> T *field(int page, const char *name)
    {
        return dialog()->page(page)->findChild<T *>(name);
    }
    // Clicks Save and waits for the device's answer; the boxes shown.
    QStringList save(int page)
    {
        m_messages->messages.clear();
        field<QPushButton>(page, "save")->click();
        (void)QTest::qWaitFor(
                [&] { return !dialog()->isWaitingForSave() && !m_messages->messages.isEmpty(); },
                kHostWaitMs);
        return m_messages->messages;
    }
};

} // namespace rctest
