// The library callbacks' heap records and events, and the libraries' set-up
// per log-in type, against a fake table of library calls.
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/PlatformDataRoute.h"
#include "device/ReplyRoute.h"
#include "tests/support/LibraryFake.h"
#include "tests/support/LogLines.h"

#include <QLoggingCategory>
#include <QtTest>

#include <cstring>
#include <vector>

namespace {

// What a delivered event carried, copied out before the event (and its
// record) goes: the record's numbers and its text or data bytes, including
// the terminating zero.
struct Posted
{
    // Stored as an int so QCOMPARE can check it against int(EVENT_...) values.
    int type = 0;
    // Status events are expected to carry 0 here (see statusRecord).
    int value = 0;
    int handle = 0; // log-in handle
    int code = 0;   // status, message type or platform code
    int length = 0; // platform message length
    // The callback's user pointer, passed through by address; statusRecord checks it is the same
    // &userTag that went in.
    void *user = nullptr;
    // True whenever the record's text or data pointer is non-null. A failed reply whose callback
    // got null text still shows true with an empty string (messageRecord).
    bool hasText = false;
    // For every record type the copy includes one byte past the text or data, so a test can check
    // that a terminating zero is present.
    QByteArray bytes;
};

// Keeps every custom event it is sent, in order, as a Posted, so a test can look at the records
// after sendPostedEvents has freed them.
class Receiver : public QObject
{
public:
    std::vector<Posted> events;

    void clear() { events.clear(); }

protected:
    // Assumes every custom event reaching this receiver is a KorvaneEvent. The three record types
    // are tried in turn. A payload of none of them still adds a Posted with only type and value
    // filled in.
    void customEvent(QEvent *event) override
    {
        auto *e = static_cast<KorvaneEvent *>(event);
        Posted p;
        p.type = int(e->type());
        p.value = e->value();
        // A status-23 text is copied as a fixed block of kStatus23Size + 1 bytes rather than by
        // strlen. This lets statusRecord see the zero byte that follows a cut text.
        if (const auto *status = e->payload<DeviceStatusRecord>()) {
            p.handle = status->loginHandle;
            p.code = status->status;
            p.user = status->user;
            p.hasText = status->text() != nullptr;
            if (status->text())
                p.bytes = status->status == 23 ? QByteArray(status->text(), kStatus23Size + 1)
                                               : QByteArray(status->text(),
                                                            int(std::strlen(status->text())) + 1);
        } else if (const auto *message = e->payload<DeviceMessageRecord>()) {
            p.handle = message->loginHandle;
            p.code = message->type;
            p.user = message->user;
            p.hasText = message->text() != nullptr;
            if (message->text())
                p.bytes = QByteArray(message->text(), int(std::strlen(message->text())) + 1);
        } else if (const auto *platform = e->payload<PlatformMessageRecord>()) {
            p.code = platform->code;
            p.length = platform->length;
            p.hasText = platform->data() != nullptr;
            // Data is copied as length + 1 bytes, so platformMessage can check the zero the record
            // keeps after the data.
            if (platform->data())
                p.bytes = QByteArray(static_cast<const char *>(platform->data()),
                                     platform->length + 1);
        }
        events.push_back(p);
    }
};

// Calls made through the fake library table, in order.
QStringList g_calls;
// One entry per platform message the tap relayed: "code:length:" followed by at most the first 8
// data bytes.
QList<QByteArray> g_relayed;
// Bytes handed to the openPlatformStreamPort hook, one entry per header.
QList<QByteArray> g_headers;

// Notes the mode it was called with. initSdk_data expects init(6) for a local log-in and init(0)
// for a platform log-in.
int fakeInit(int mode)
{
    g_calls << QStringLiteral("init(%1)").arg(mode);
    return 0;
}
int fakeCleanup()
{
    g_calls << "cleanup";
    return 0;
}
int fakeLocalOption(int v)
{
    g_calls << QStringLiteral("localOption(%1)").arg(v);
    return 0;
}
int fakePlatformOption(int v)
{
    g_calls << QStringLiteral("platformOption(%1)").arg(v);
    return 0;
}
// The registration fakes note whether the callback was null, so unregistering (cleanupUnregisters)
// can be told apart from registering (initSdk).
int fakeStatusCb(ZK_StatusCallback cb, void *)
{
    g_calls << (cb ? "statusCallback" : "statusCallback(null)");
    return 0;
}
int fakeMessageCb(ZK_MessageCallback cb, void *)
{
    g_calls << (cb ? "messageCallback" : "messageCallback(null)");
    return 0;
}
int fakePlatformMessageCb(ZK_PlatformMessageCallback cb)
{
    g_calls << (cb ? "platformMessageCallback" : "platformMessageCallback(null)");
    return 0;
}
int fakePlatformDataCb(ZK_PlatformDataCallback cb)
{
    g_calls << (cb ? "platformDataCallback" : "platformDataCallback(null)");
    return 0;
}
// Kept so libraryLogByLevel can call the sink directly, the way the device library would.
ZK_LogCallback g_librarySink = nullptr; // the device library's log sink as registered
int fakeNoop(ZK_LogCallback cb, int v)
{
    g_librarySink = cb;
    g_calls << QStringLiteral("noopCallback(%1)").arg(v);
    return 0;
}
int fakePlayerLog(OM_LogCallback cb, int)
{
    g_calls << (cb ? "playerLogCallback" : "playerLogCallback(null)");
    return 0;
}
int fakePlayerInit()
{
    g_calls << "playerInit";
    return 0;
}
int fakePlayerCleanup()
{
    g_calls << "playerCleanup";
    return 0;
}
// Set as the platformLiveData hook in init. platformDataGoesToLastClaim expects it to be the
// route's first receiver.
int fakeLiveData(const char *, int, const char *, int, ZK_FrameInfo *)
{
    return 0;
}
// Platform stream data as a receiver got it: "receiver:cloudId:type:length".
QStringList g_platformData;
// Returns 0, while playbackReceiver returns 7, so the route's return value shows which receiver
// ran.
int liveReceiver(const char *id, int type, const char *, int length, ZK_FrameInfo *)
{
    g_platformData << QStringLiteral("live:%1:%2:%3").arg(QLatin1String(id)).arg(type).arg(length);
    return 0;
}
int playbackReceiver(const char *id, int type, const char *, int length, ZK_FrameInfo *)
{
    g_platformData
            << QStringLiteral("playback:%1:%2:%3").arg(QLatin1String(id)).arg(type).arg(length);
    return 7;
}

// With null data the length is ignored and no bytes are read; left(8) keeps only a short prefix of
// the data.
void relayPlatform(int code, const void *data, int length)
{
    g_relayed << QByteArray::number(code) + ":" + QByteArray::number(length) + ":"
                         + QByteArray(static_cast<const char *>(data), data ? length : 0).left(8);
}

// Copies exactly length bytes; no terminator is assumed.
int openHeader(const void *data, int length)
{
    g_headers << QByteArray(static_cast<const char *>(data), length);
    return 0;
}

// The set-up calls of the client core, written into g_calls.
void setBehaviour(LibraryFake &fake)
{
    // Only these entries are given behaviour. The calls each one makes are recorded in g_calls, in
    // the order the core makes them.
    fake.zk.init = fakeInit;
    fake.zk.cleanup = fakeCleanup;
    fake.zk.setLocalOption = fakeLocalOption;
    fake.zk.setPlatformOption = fakePlatformOption;
    fake.zk.setStatusCallback = fakeStatusCb;
    fake.zk.setMessageCallback = fakeMessageCb;
    fake.zk.setPlatformMessageCallback = fakePlatformMessageCb;
    fake.zk.setPlatformDataCallback = fakePlatformDataCb;
    fake.zk.setNoopCallback = fakeNoop;
    fake.om.setLogCallback = fakePlayerLog;
    fake.om.init = fakePlayerInit;
    fake.om.cleanup = fakePlayerCleanup;
}

// Only the last message is kept. playerLog resets both values before each call, so a stale value
// cannot pass.
QtMsgType g_lastMsgType = QtDebugMsg;
QString g_lastMsg;
void captureMessages(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    g_lastMsgType = type;
    g_lastMsg = msg;
}

} // namespace

class tst_LibraryCallbacks : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts with an empty m_receiver as the event receiver and empty recordings. It
    // also gets a tap that relays only codes 8251, 8252 and 8268, and live stream hooks that
    // record headers.
    void init()
    {
        m_receiver.clear();
        setEventReceiver(&m_receiver);
        g_calls.clear();
        g_relayed.clear();
        g_headers.clear();
        // Only codes in platformCodes reach relayPlatform. The 8196, 8199, 8200 and 8193 rows
        // expect no relay entry.
        replyroute::LibraryTap tap;
        tap.onPlatformMessage = relayPlatform;
        tap.platformCodes = {8251, 8252, 8268};
        replyroute::setLibraryTap(tap);
        // openPlatformStreamPort receives the 8196 header. platformLiveData becomes the receiver
        // that platformdata::receiver() reports (platformDataGoesToLastClaim).
        LiveStreamHooks hooks;
        hooks.openPlatformStreamPort = openHeader;
        hooks.platformLiveData = fakeLiveData;
        setLiveStreamHooks(hooks);
    }
    // Unregisters m_receiver, so callbacks made outside a test do not post to it.
    void cleanup() { setEventReceiver(nullptr); }

    void statusRecord_data();
    void statusRecord();
    void statusFromLibraryThread();
    void messageRecord();
    void platformMessage_data();
    void platformMessage();
    void platformMessageWithoutReceiver();
    void initSdk_data();
    void initSdk();
    void cleanupUnregisters();
    void platformDataGoesToLastClaim();
    void playerLog_data();
    void playerLog();
    void libraryLogByLevel_data();
    void libraryLogByLevel();

private:
    // Lives as long as the test object and is shared by every test, which is why init clears it.
    Receiver m_receiver;
};

void tst_LibraryCallbacks::statusRecord_data()
{
    QTest::addColumn<int>("status");
    // The marker text "<null>" makes the callback receive a null pointer instead of a buffer.
    QTest::addColumn<QByteArray>("text"); // "<null>" for none
    QTest::addColumn<bool>("expectNull");
    QTest::addColumn<QByteArray>("expectText");

    // 300 bytes, longer than a status-23 record keeps. The expected result is the first 168 bytes.
    const QByteArray longText(300, 'x');
    QTest::newRow("23, short text, no read past it")
            << 23 << QByteArray("abc") << false << QByteArray("abc");
    QTest::newRow("23, long text cut to 168") << 23 << longText << false << QByteArray(168, 'x');
    QTest::newRow("23, null text") << 23 << QByteArray("<null>") << true << QByteArray();
    QTest::newRow("4, text copied") << 4 << QByteArray("online") << false << QByteArray("online");
    QTest::newRow("50, channel count text") << 50 << QByteArray("16") << false << QByteArray("16");
    QTest::newRow("2, null text") << 2 << QByteArray("<null>") << true << QByteArray();
}

void tst_LibraryCallbacks::statusRecord()
{
    QFETCH(int, status);
    QFETCH(QByteArray, text);
    QFETCH(bool, expectNull);
    QFETCH(QByteArray, expectText);

    // A heap buffer of exactly the text's bytes (no terminator for status
    // 23's short case would be read past under ASan if the copy ignored it).
    const bool isNull = text == "<null>";
    QByteArray buffer = text;
    int userTag = 7;
    // Handle 12 and &userTag must come out of the record unchanged; the callback answers 0.
    QCOMPARE(Status_CB(12, status, isNull ? nullptr : buffer.constData(), &userTag), 0);
    // Delivers, synchronously, the one event Status_CB posted to m_receiver.
    QCoreApplication::sendPostedEvents(&m_receiver);

    QCOMPARE(int(m_receiver.events.size()), 1);
    const Posted &e = m_receiver.events.front();
    // Every status, whatever its number, is posted as EVENT_NVR_CHANNELS with value 0.
    QCOMPARE(e.type, int(EVENT_NVR_CHANNELS));
    QCOMPARE(e.value, 0);
    QCOMPARE(e.handle, 12);
    QCOMPARE(e.code, status);
    QCOMPARE(e.user, static_cast<void *>(&userTag));
    QCOMPARE(!e.hasText, expectNull);
    if (!expectNull) {
        // Building from constData() stops at the first zero, so only the text part is compared.
        QCOMPARE(QByteArray(e.bytes.constData()), expectText);
        if (status == 23) // zero-filled block: the byte after the copy is 0
            QCOMPARE(e.bytes.at(kStatus23Size), '\0');
    }
}

// The callback runs on another thread. Its event waits in m_receiver's queue until this thread
// sends posted events. The wait gives the thread up to 10 s.
void tst_LibraryCallbacks::statusFromLibraryThread()
{
    QThread *thread = QThread::create([] { Status_CB(3, 4, "online", nullptr); });
    thread->start();
    QVERIFY(thread->wait(10000));
    delete thread;
    QCoreApplication::sendPostedEvents(&m_receiver);
    QCOMPARE(int(m_receiver.events.size()), 1);
    QCOMPARE(m_receiver.events.front().type, int(EVENT_NVR_CHANNELS));
}

void tst_LibraryCallbacks::messageRecord()
{
    // 0x80000000 | 1012 is the int -2147482636: negative, with 1012 in its low 24 bits. Its null
    // text becomes a record holding an empty string.
    QCOMPARE(Message_CB(5, int(0x80000000u | 1012u), nullptr, nullptr), 0);
    QCOMPARE(Message_CB(5, 300, "<xml/>", nullptr), 0);
    QCoreApplication::sendPostedEvents(&m_receiver);
    QCOMPARE(int(m_receiver.events.size()), 2);
    const Posted &failed = m_receiver.events[0];
    QCOMPARE(failed.type, int(EVENT_DEVICE_MESSAGE));
    QCOMPARE(failed.code & 0xFFFFFF, 1012);
    QVERIFY(failed.code < 0);
    QVERIFY(failed.hasText);
    QCOMPARE(failed.bytes, QByteArray(1, '\0'));
    const Posted &reply = m_receiver.events[1];
    QCOMPARE(QByteArray(reply.bytes.constData()), QByteArray("<xml/>"));
}

void tst_LibraryCallbacks::platformMessage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("relayed");
    QTest::addColumn<bool>("posted");
    QTest::addColumn<bool>("header");

    // Per row: 8196 opens the player port only when long enough (444 yes, 100 no). 8251 is always
    // relayed but posted only when long enough (1476 yes, 20 no). 8199 at 104 bytes is posted,
    // while 8200 at 103 is dropped.
    QTest::newRow("8196 header: player port, no event") << 8196 << 444 << false << false << true;
    QTest::newRow("8196 too short: dropped") << 8196 << 100 << false << false << false;
    QTest::newRow("8251 relayed and posted") << 8251 << 1476 << true << true << false;
    QTest::newRow("8251 too short: relayed only") << 8251 << 20 << true << false << false;
    QTest::newRow("8252 relayed and posted") << 8252 << 40 << true << true << false;
    QTest::newRow("8268 relayed and posted") << 8268 << 40 << true << true << false;
    QTest::newRow("8199 talk reply") << 8199 << 104 << false << true << false;
    QTest::newRow("8200 too short") << 8200 << 103 << false << false << false;
    QTest::newRow("device list text") << 8193 << 12 << false << true << false;
}

void tst_LibraryCallbacks::platformMessage()
{
    QFETCH(int, code);
    QFETCH(int, length);
    QFETCH(bool, relayed);
    QFETCH(bool, posted);
    QFETCH(bool, header);

    // All bytes are 'd' with no zero among them, so the zero at bytes.at(length) can only come
    // from the record.
    QByteArray data(length, 'd');
    QCOMPARE(PlatformMessage_CB(code, data.constData(), length), 0);
    QCoreApplication::sendPostedEvents(&m_receiver);

    // A relayed entry starts with "code:length".
    QCOMPARE(g_relayed.size(), relayed ? 1 : 0);
    if (relayed)
        QVERIFY(g_relayed.front().startsWith(QByteArray::number(code) + ":"
                                             + QByteArray::number(length)));
    QCOMPARE(g_headers.size(), header ? 1 : 0);
    QCOMPARE(int(m_receiver.events.size()), posted ? 1 : 0);
    if (posted) {
        QCOMPARE(m_receiver.events.front().type, int(EVENT_PLATFORM_MESSAGE));
        const Posted &record = m_receiver.events.front();
        QCOMPARE(record.code, code);
        QCOMPARE(record.length, length);
        QCOMPARE(record.bytes.left(length), data);
        QCOMPARE(record.bytes.at(length), '\0'); // usable as a text
    }
}

// With no receiver, the tap still relays 8251. The 8196 header does not reach openHeader, and
// nothing is posted.
void tst_LibraryCallbacks::platformMessageWithoutReceiver()
{
    setEventReceiver(nullptr);
    QByteArray data(1476, 'd');
    PlatformMessage_CB(8251, data.constData(), data.size());
    PlatformMessage_CB(8196, data.constData(), data.size());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(g_relayed.size(), 1);
    QCOMPARE(g_headers.size(), 0);
    QCOMPARE(int(m_receiver.events.size()), 0);
}

void tst_LibraryCallbacks::initSdk_data()
{
    QTest::addColumn<int>("loginType");
    QTest::addColumn<QStringList>("calls");

    // Made for every log-in type after the type-specific calls. noopCallback is given 3 and the
    // device library's log sink.
    const QStringList common = {"noopCallback(3)", "playerLogCallback", "playerInit"};
    QTest::newRow("local")
            << 0
            << (QStringList{"init(6)", "statusCallback", "messageCallback", "localOption(1)"}
                + common);
    QTest::newRow("platform") << 1
                              << (QStringList{"init(0)",
                                              "platformMessageCallback",
                                              "platformDataCallback",
                                              "platformOption(0)"}
                                  + common);
    // Log-in type 7 gets neither the local nor the platform set-up.
    QTest::newRow("other type: common parts only") << 7 << common;
}

void tst_LibraryCallbacks::initSdk()
{
    QFETCH(int, loginType);
    QFETCH(QStringList, calls);
    LibraryFake library;
    setBehaviour(library);
    ClientCore core(nullptr);
    // Whatever the log-in type, the core has a device manager and a PTZ control afterwards.
    core.initSdk(LoginType(loginType));
    QCOMPARE(g_calls, calls);
    QVERIFY(core.deviceManager());
    QVERIFY(core.ptzControl());
}

void tst_LibraryCallbacks::cleanupUnregisters()
{
    LibraryFake library;
    setBehaviour(library);
    ClientCore core(nullptr);
    // cleanup on a core that was never initialised still unregisters both callbacks, then cleans
    // up the device library and then the player, leaving no managers.
    core.cleanup();
    QCOMPARE(g_calls,
             (QStringList{
                     "statusCallback(null)", "messageCallback(null)", "cleanup", "playerCleanup"}));
    QVERIFY(!core.deviceManager());
    QVERIFY(!core.ptzControl());
}

void tst_LibraryCallbacks::platformDataGoesToLastClaim()
{
    LibraryFake library;
    // Static because the lambda below must not capture to convert to a function pointer. It is
    // reset on each run since a static keeps its value.
    static ZK_PlatformDataCallback registered;
    registered = nullptr;
    library.zk.setPlatformDataCallback = [](ZK_PlatformDataCallback cb) {
        registered = cb;
        return 0;
    };
    g_platformData.clear();
    ClientCore core(nullptr);
    core.initSdk(LoginType::Platform);
    // The core registers its route once; the live streams receive first.
    QCOMPARE(library.count("setPlatformDataCallback"), 1);
    QVERIFY(registered == &platformdata::route);
    QVERIFY(liveStreamHooks().platformLiveData);
    QVERIFY(platformdata::receiver() == liveStreamHooks().platformLiveData);
    // claim replaces the current receiver. route returns the receiver's answer: 0 from
    // liveReceiver, 7 from playbackReceiver, -1 with none.
    platformdata::claim(&liveReceiver);
    ZK_FrameInfo info{};
    QCOMPARE(platformdata::route("C1", ZK_DATA_VIDEO, "abc", 3, &info), 0);
    platformdata::claim(&playbackReceiver);
    QCOMPARE(platformdata::route("C2", ZK_DATA_AUDIO, "ab", 2, &info), 7);
    platformdata::claim(&liveReceiver);
    platformdata::route("C3", ZK_DATA_VIDEO, "a", 1, &info);
    // Nobody to take it: dropped, as a callback without receiver answers.
    platformdata::claim(nullptr);
    QCOMPARE(platformdata::route("C4", ZK_DATA_VIDEO, "a", 1, &info), -1);
    QCOMPARE(g_platformData,
             (QStringList{QStringLiteral("live:C1:%1:3").arg(ZK_DATA_VIDEO),
                          QStringLiteral("playback:C2:%1:2").arg(ZK_DATA_AUDIO),
                          QStringLiteral("live:C3:%1:1").arg(ZK_DATA_VIDEO)}));
}

// Player levels 0 to 2 map to critical, warning and info. Level 3 and anything above it map to
// debug.
void tst_LibraryCallbacks::playerLog_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("msgType");
    QTest::newRow("0 critical") << 0 << int(QtCriticalMsg);
    QTest::newRow("1 warning") << 1 << int(QtWarningMsg);
    QTest::newRow("2 info") << 2 << int(QtInfoMsg);
    QTest::newRow("3 debug") << 3 << int(QtDebugMsg);
    QTest::newRow("9 debug") << 9 << int(QtDebugMsg);
}

void tst_LibraryCallbacks::playerLog()
{
    QFETCH(int, level);
    QFETCH(int, msgType);
    g_lastMsg.clear();
    // QtFatalMsg is expected by no row, so an unchanged value shows the message never arrived.
    g_lastMsgType = QtFatalMsg;
    // Debug lines are written only when a rule asks for them.
    QLoggingCategory::setFilterRules(QStringLiteral("korvane.*.debug=true"));
    QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    PlayerLog_CB(level, "decoder opened");
    // The previous handler is restored before the comparisons, so the test framework's own output
    // is not captured.
    qInstallMessageHandler(previous);
    // An empty rule set drops the rule again for later tests.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(int(g_lastMsgType), msgType);
    QCOMPARE(g_lastMsg, QStringLiteral("decoder opened"));
}

// The device library's lines reach the client's log at their own level: a
// line is kept while its level is on and left out while it is off.
void tst_LibraryCallbacks::libraryLogByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("logged"); // the client log's level of the line
    QTest::newRow("0 error") << 0 << 0;
    QTest::newRow("1 warning") << 1 << 1;
    QTest::newRow("2 info") << 2 << 2;
    QTest::newRow("3 debug") << 3 << 3;
    QTest::newRow("above 3 as debug") << 9 << 3;
}

// For each row, the line sent while the client level is one below its mapped level must be left
// out. The line sent at that level must be kept. For row 0 the lower level is -1.
void tst_LibraryCallbacks::libraryLogByLevel()
{
    QFETCH(int, level);
    QFETCH(int, logged);
    LibraryFake library;
    setBehaviour(library);
    g_librarySink = nullptr;
    ClientCore core(nullptr);
    core.initSdk(LoginType::Local);
    QVERIFY(g_librarySink);
    LogLines log;
    QVERIFY(log.isValid());
    // The level is part of the tag, so lines from different rows in the same log stay apart.
    const QByteArray tag
            = "record writer 7: cannot write /v/a.mp4: row " + QByteArray::number(level);
    setLogLevel(logged - 1);
    g_librarySink(level, (tag + " off").constData());
    setLogLevel(logged);
    g_librarySink(level, (tag + " on").constData());
    // The level is raised to 8 again, away from the row's value.
    setLogLevel(8);
    // The line after it came: the one before it would have come too.
    QTRY_COMPARE(log.count({tag + " on"}), 1);
    QCOMPARE(log.count({tag + " off"}), 0);
}

QTEST_GUILESS_MAIN(tst_LibraryCallbacks)
#include "tst_LibraryCallbacks.moc"
