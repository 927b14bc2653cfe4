// PTZ command texts: a recorder channel's command carries its 0-based
// channel element; a single device's is sent unchanged.
#include "device/DeviceManager.h"
#include "device/PtzControl.h"
#include "tests/support/LibraryFake.h"

#include <QtTest>

#include <cstring>

namespace {
// Recorded by fakeSend from the last call. Its 17 lets the test see that both send methods return
// the library's result.
int g_sentHandle = 0;
QByteArray g_sentText;
int fakeSend(int handle, const char *text)
{
    g_sentHandle = handle;
    g_sentText = text;
    return 17;
}
} // namespace

class tst_PtzControl : public QObject
{
    Q_OBJECT

private slots:
    void send_data();
    void send();
    void refused();
};

// Per the rows, kinds 1 and 3 are recorder kinds: channel 4 becomes channelid 3 and channel 1
// becomes 0. Kinds 0 and 2 get the command sent unchanged.
void tst_PtzControl::send_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("sent");

    const QByteArray cmd("<PTZ><Cmd>up</Cmd></PTZ>");
    QTest::newRow("recorder channel 4") << 1 << 4 << QByteArray("<channelid>3</channelid>\n") + cmd;
    QTest::newRow("cloud recorder channel 1")
            << 3 << 1 << QByteArray("<channelid>0</channelid>\n") + cmd;
    QTest::newRow("camera") << 0 << 0 << cmd;
    QTest::newRow("cloud camera") << 2 << 0 << cmd;
}

void tst_PtzControl::send()
{
    QFETCH(int, kind);
    QFETCH(int, channel);
    QFETCH(QByteArray, sent);

    LibraryFake library;
    library.zk.sendControlXml = fakeSend;
    LiveDevice device;
    // initDevice runs first; kind, channel and handle are set after it.
    DeviceManager::initDevice(&device);
    device.kind = kindFromCode(kind);
    device.channel = channel;
    device.loginHandle = 9;
    PtzControl ptz;
    g_sentText.clear();
    QCOMPARE(ptz.sendXmlCmd(&device, "<PTZ><Cmd>up</Cmd></PTZ>"), 17);
    QCOMPARE(g_sentHandle, 9);
    QCOMPARE(g_sentText, sent);
    g_sentText.clear();
    // The preset path must send the same text as the plain command path.
    QCOMPARE(ptz.sendPresetCmd(&device, "<PTZ><Cmd>up</Cmd></PTZ>"), 17);
    QCOMPARE(g_sentText, sent);
}

void tst_PtzControl::refused()
{
    LibraryFake library;
    library.zk.sendControlXml = fakeSend;
    LiveDevice device;
    DeviceManager::initDevice(&device);
    PtzControl ptz;
    // Sentinel: if it is still there, fakeSend was never called by any of the three refused sends.
    g_sentText = "untouched";
    QCOMPARE(ptz.sendXmlCmd(nullptr, "<x/>"), -1);
    QCOMPARE(ptz.sendXmlCmd(&device, nullptr), -1);
    // Longer than the library's 512-byte command buffer: not sent, not cut.
    const QByteArray huge(600, 'a');
    // 600 bytes is over the 512-byte limit, so -1 is returned and nothing is sent.
    QCOMPARE(ptz.sendXmlCmd(&device, huge.constData()), -1);
    QCOMPARE(g_sentText, QByteArray("untouched"));
}

QTEST_GUILESS_MAIN(tst_PtzControl)
#include "tst_PtzControl.moc"
