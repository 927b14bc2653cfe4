// Logging a listed device out of the device library: a recorder's channels
// share the recorder's log-in, so only the recorder record ends it.
#include "common/Globals.h"
#include "device/DeviceLogin.h"
#include "device/LiveDevice.h"
#include "tests/support/LibraryFake.h"

#include <QtTest>

#include <cstring>

class tst_DeviceLogin : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_loginType = LoginType::Local; }
    void cleanup() { g_loginType = LoginType::Local; }
    void logoutOfRecorderAndChannel();
};

// The recorder and its channel 2 hold the recorder's handle: the channel's
// log-out clears only its own handle, the recorder's ends the log-in once.
void tst_DeviceLogin::logoutOfRecorderAndChannel()
{
    LibraryFake fake;
    fake.zk.login = [](const char *, int, const char *, const char *) { return 7; };
    fake.zk.logout = [](int) { return 0; };

    LiveDevice recorder;
    recorder.kind = DeviceKind::RecorderByAddress;
    std::strcpy(recorder.address, "127.0.0.21");
    recorder.channelCount = 4;
    QCOMPARE(loginDevice(&recorder), 0);
    QCOMPARE(recorder.loginHandle, 7);

    LiveDevice channel;
    channel.kind = recorder.kind;
    std::strcpy(channel.address, recorder.address);
    channel.channel = 2;
    channel.loginHandle = recorder.loginHandle;

    QCOMPARE(logoutDevice(&channel), 0);
    QCOMPARE(channel.loginHandle, 0);
    QCOMPARE(fake.count("logout"), 0);
    QCOMPARE(recorder.loginHandle, 7);

    QCOMPARE(logoutDevice(&recorder), 0);
    QCOMPARE(recorder.loginHandle, 0);
    QCOMPARE(fake.count("logout"), 1);
    QCOMPARE(fake.last("logout").numbers, QList<qint64>{7});
    // A second log-out has no log-in left to end.
    QCOMPARE(logoutDevice(&recorder), 0);
    QCOMPARE(fake.count("logout"), 1);
}

QTEST_GUILESS_MAIN(tst_DeviceLogin)
#include "tst_DeviceLogin.moc"
