// The platform log-in against a private simulator's cloud platform: retries
// while the platform times out, a wrong password ends them, Cancel stops a
// waiting thread, and after the log-in the platform's messages arrive as
// events.
#include "common/AppSettings.h"
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LoginScope.h"
#include "shell/LoginThread.h"
#include "shell/LoginWidget.h"
#include "store/CmsDb.h"
#include "tests/support/SimProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Receives the events sent to the event receiver set in initTestCase and keeps the code of each
// platform message, so a test can wait until given codes have arrived.
class Collector : public QObject
{
public:
    // Codes in order of arrival with duplicates kept; retriesUntilThePlatformAnswers only asks
    // whether a code is present.
    QList<int> platformCodes;

protected:
    void customEvent(QEvent *event) override
    {
        // Every custom event is cast as a KorvaneEvent; only the type check below decides whether
        // its payload is read.
        auto *e = static_cast<KorvaneEvent *>(event);
        if (int(e->type()) == EVENT_PLATFORM_MESSAGE) {
            // A platform message without a PlatformMessageRecord payload is skipped, not recorded.
            if (const auto *record = e->payload<PlatformMessageRecord>())
                platformCodes << record->code;
        }
    }
};

// Looks a widget up by its object name and returns null when there is none; the callers here do
// not check for null.
template<class T> T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// The one device the simulator starts with, with its platform flag set.
const char *kCloudCamera = R"({"kind": "ipc", "type": "IPC-A1", "serial": "CLD-T1", "user": "admin",
  "password": "pw", "cloudId": "CT000001", "platform": true, "audio": false, "main": "320x180", "sub": "160x96"})";

} // namespace

class tst_LoginPlatformSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The simulator has to be running before its platform host and port can be written into
        // the settings that the log-in reads.
        m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{kCloudCamera});
        QVERIFY(m_sim->ready());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        AppSettings::setValue("Network/PlatformServer",
                              QString::fromStdString(m_sim->platformHost()));
        AppSettings::setValue("Network/PlatformPort", m_sim->platformPort());
        QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
        LoginWidget::setStopWatchdogFunction(nullptr);
        // From here on, events sent to the event receiver, including the platform's messages after
        // a log-in, arrive in m_collector.
        setEventReceiver(&m_collector);
    }
    void cleanupTestCase()
    {
        // A successful log-in leaves a client core behind; it is cleaned up and deleted while the
        // simulator is still running.
        if (g_clientCore) {
            g_clientCore->cleanup();
            delete g_clientCore;
            g_clientCore = nullptr;
        }
        setEventReceiver(nullptr);
        m_sim.reset();
    }
    // Each test ends with the platform answering normally again, so a refusal set by one test does
    // not carry into the next.
    void cleanup() { m_sim->control("platform-refuse 0"); }

    void wrongPasswordStops();
    void cancelStopsWaitingThread();
    void retriesUntilThePlatformAnswers();

private:
    void fill(LoginWidget &dialog, const char *password)
    {
        child<QComboBox>(&dialog, "m_LangTypeCmbBox")->setCurrentIndex(1);
        child<QComboBox>(&dialog, "m_UserNameCmbBox")->setEditText("demo");
        child<QLineEdit>(&dialog, "m_PasswordlineEdit")->setText(password);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<simtest::SimProcess> m_sim;
    Collector m_collector;
};

void tst_LoginPlatformSim::wrongPasswordStops()
{
    LoginWidget dialog;
    // A short interval, so any retry would show up quickly; a wrong password still has to end the
    // thread.
    dialog.loginThread()->setRetryIntervalMs(50);
    dialog.show();
    fill(dialog, "not-the-password");
    QTest::mouseClick(child<QPushButton>(&dialog, "m_LoginBtn"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
            child<QLabel>(&dialog, "m_lblTextInfo")->text(), loginErrorText(-105, true), 30000);
    // The error text can appear before the thread has finished, so its end is waited for
    // separately.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.loginThread()->isRunning(), 30000);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void tst_LoginPlatformSim::cancelStopsWaitingThread()
{
    // From now on the simulated platform answers every log-in with -108, the time-out, until
    // cleanup resets it; the control channel replies "ok".
    QCOMPARE(QString::fromStdString(m_sim->control("platform-refuse -108")), QStringLiteral("ok"));
    LoginWidget dialog;
    // With an hour between attempts, the thread is still in its wait when Cancel is clicked, so a
    // stopped thread right afterwards can only come from Cancel.
    dialog.loginThread()->setRetryIntervalMs(3600 * 1000);
    dialog.show();
    fill(dialog, "demo123");
    QTest::mouseClick(child<QPushButton>(&dialog, "m_LoginBtn"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
            child<QLabel>(&dialog, "m_lblTextInfo")->text(), loginErrorText(-108, true), 30000);
    QTest::mouseClick(child<QPushButton>(&dialog, "m_CancelBtn"), Qt::LeftButton);
    // No QTRY here: the thread has to be stopped by the time the click returns.
    QVERIFY(!dialog.loginThread()->isRunning());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void tst_LoginPlatformSim::retriesUntilThePlatformAnswers()
{
    QCOMPARE(QString::fromStdString(m_sim->control("platform-refuse -108")), QStringLiteral("ok"));
    LoginWidget dialog;
    dialog.loginThread()->setRetryIntervalMs(50);
    dialog.show();
    fill(dialog, "demo123");
    child<QCheckBox>(&dialog, "m_RememberPwdChk")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(&dialog, "m_LoginBtn"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
            child<QLabel>(&dialog, "m_lblTextInfo")->text(), loginErrorText(-108, true), 30000);
    // While the platform keeps refusing, the thread goes on retrying instead of ending.
    QVERIFY(dialog.loginThread()->isRunning());

    // The next attempt, about 50 ms later, reaches a platform that accepts.
    m_sim->control("platform-refuse 0");
    QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.loginThread()->isRunning(), 30000);
    // A successful platform log-in records the log-in type and user in these globals.
    QCOMPARE(g_loginType, LoginType::Platform);
    QCOMPARE(QByteArray(g_loginUser), QByteArray("demo"));

    // The platform's device list and on-line notes reach the event receiver.
    QTRY_VERIFY_WITH_TIMEOUT(m_collector.platformCodes.contains(ZK_PMSG_DEVICE_LIST), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_collector.platformCodes.contains(ZK_PMSG_DEVICE_ONLINE), 30000);
}

QTEST_MAIN(tst_LoginPlatformSim)
#include "tst_LoginPlatformSim.moc"
