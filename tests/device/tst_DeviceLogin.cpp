// Logging a listed device in and out of the device library: under platform
// log-in the library is not asked and the handle is left as it is, a refused
// log-in keeps no handle, and a recorder's channels share the recorder's
// log-in, so only the recorder record ends it.
#include "common/Globals.h"
#include "device/DeviceLogin.h"
#include "device/LiveDevice.h"
#include "tests/support/LibraryFake.h"

#include <QtTest>

#include <cstring>

namespace {

int g_answer = 0; // what the fake library's log-in answers

} // namespace

class tst_DeviceLogin : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_loginType = LoginType::Local; }
    void cleanup() { g_loginType = LoginType::Local; }
    void login_data();
    void login();
    void logoutOfRecorderAndChannel();
};

void tst_DeviceLogin::login_data()
{
    QTest::addColumn<bool>("platform");
    QTest::addColumn<int>("answer");       // the library's log-in answer
    QTest::addColumn<int>("handleBefore"); // the record's handle before the call
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("handleAfter");
    QTest::addColumn<int>("asked"); // log-in calls that reached the library
    QTest::newRow("local, accepted") << false << 7 << 0 << 0 << 7 << 1;
    QTest::newRow("local, refused") << false << -1 << 0 << -1 << 0 << 1;
    QTest::newRow("local, refused with another number") << false << -23 << 0 << -1 << 0 << 1;
    QTest::newRow("local, no handle") << false << 0 << 0 << -1 << 0 << 1;
    QTest::newRow("platform: nothing asked, handle kept") << true << 7 << 12 << 0 << 12 << 0;
    QTest::newRow("platform: no handle yet") << true << 7 << 0 << 0 << 0 << 0;
}

void tst_DeviceLogin::login()
{
    QFETCH(bool, platform);
    QFETCH(int, answer);
    QFETCH(int, handleBefore);
    QFETCH(int, result);
    QFETCH(int, handleAfter);
    QFETCH(int, asked);
    LibraryFake fake;
    g_answer = answer;
    fake.zk.login = [](const char *, int, const char *, const char *) { return g_answer; };
    g_loginType = platform ? LoginType::Platform : LoginType::Local;

    LiveDevice camera;
    camera.kind = DeviceKind::SingleByAddress;
    std::strcpy(camera.address, "127.0.0.22");
    camera.loginHandle = handleBefore;
    QCOMPARE(loginDevice(&camera), result);
    QCOMPARE(camera.loginHandle, handleAfter);
    QCOMPARE(fake.count("login"), asked);
    QCOMPARE(loginDevice(nullptr), -1);
}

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
