// The configuration preview over a fake device and player library: views of
// one stream share it, main and sub stay apart, the last view stops stream
// and port (in that order, port handed back), a header that comes before the
// start call returns is not lost, a refused start gives its port back, a
// destroyed view leaves its list, and decoding while views come and go
// touches no freed view.
#include "remotecfg/NDX_VideoView_RmCfg.h"

#include "common/KorvaneEvent.h"
#include "tests/support/LibraryFake.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Tests the preview view against one process-wide fake of the stream and player libraries. fake()
// holds the shared call list and counters, setBehaviour points a LibraryFake's entries at lambdas
// that append to that list, and takeCalls drains it, so each check sees exactly the calls made
// since the last drain. init rebuilds the LibraryFake and resets the counters before every test,
// so ports start at 1 and handles at 100 in every expected string. fakeRealPlay can refuse a
// start, or deliver a header from another thread before it returns, so tests can reach those
// paths.
struct Fake
{
    // Guards only the call list, because calls are recorded from the header thread and the decoder
    // thread as well as the test thread.
    std::mutex mutex;
    QStringList calls;
    // Post-incremented by the fakes, so the first port is 1 and the first handle 100; init puts
    // both back.
    int nextPort = 1;
    int nextHandle = 100;
    // When set, fakeRealPlay returns 0 and records a refusal instead of a handle.
    bool refuse = false;
    bool headerDuringStart = false;
    // Overwritten on every realPlay, refused ones included, so tests can inspect what the view
    // asked for.
    ZK_StreamParam lastParam{};
    QString lastUrl;
};

// A function-local static shared by every test, so any state a test changes must be put back in
// init.
Fake &fake()
{
    static Fake f;
    return f;
}

// Appends under the mutex so that records from other threads do not race the test thread.
void record(const QString &call)
{
    std::lock_guard<std::mutex> lock(fake().mutex);
    fake().calls << call;
}

int fakeRealPlay(int login,
                 const char *url,
                 const char *,
                 const char *,
                 ZK_StreamDataCallback cb,
                 const ZK_StreamParam *param)
{
    // Stored before the refusal check, so a refused start still leaves its URL and parameters to
    // inspect.
    fake().lastParam = *param;
    fake().lastUrl = QString::fromLatin1(url);
    if (fake().refuse) {
        record("realPlay refused");
        return 0;
    }
    const int handle = fake().nextHandle++;
    record(QString("realPlay %1 word %2").arg(handle).arg(param->streamWord));
    // The header is sent from a second thread that is joined before the handle is returned, so the
    // view's callback runs while startVideo is still inside realPlay. info.user is copied from
    // param->user so the callback can find the stream record it belongs to.
    if (fake().headerDuringStart) {
        // The stream's thread delivers its header before the call returns.
        ZK_MediaHeader header{};
        header.hasVideo = 1;
        ZK_FrameInfo info{};
        info.user = param->user;
        std::thread([&] {
            cb(handle,
               ZK_DATA_HEADER,
               reinterpret_cast<const char *>(&header),
               sizeof header,
               &info);
        }).join();
    }
    return handle;
}

// The stream and player calls the view makes, written into the call list.
void setBehaviour(LibraryFake &api)
{
    // A plain function rather than a lambda, because it needs the callback and parameters the view
    // passes.
    api.zk.realPlayEx = &fakeRealPlay;
    api.zk.stopRealPlay = [](int h) {
        record(QString("stopRealPlay %1").arg(h));
        return 0;
    };
    api.om.getPort = [] {
        const int p = fake().nextPort++;
        record(QString("getPort %1").arg(p));
        return p;
    };
    api.om.openStream = [](int port, const void *, int size, int kind, int) {
        record(QString("open %1 size %2 kind %3").arg(port).arg(size).arg(kind));
        return 0;
    };
    // Records "set" or "null", so tests can check that the view clears the decode callback before
    // stopping the stream.
    api.om.setDecodeCallback = [](int port, OM_DecodeCallback cb, void *) {
        record(QString("decodeCallback %1 %2").arg(port).arg(cb ? "set" : "null"));
        return 0;
    };
    api.om.play = [](int port, int) {
        record(QString("play %1").arg(port));
        return 0;
    };
    api.om.stop = [](int port) {
        record(QString("stop %1").arg(port));
        return 0;
    };
    api.om.freePort = [](int port) {
        record(QString("freePort %1").arg(port));
        return 0;
    };
}

// Returns a copy and clears under the lock; callers that ignore the result use it only to discard
// earlier calls.
QStringList takeCalls()
{
    std::lock_guard<std::mutex> lock(fake().mutex);
    QStringList out = fake().calls;
    fake().calls.clear();
    return out;
}

// A camera with login handle 3 and stream port 554; kind and channel keep their defaults unless a
// test sets them.
DevCapability camera()
{
    DevCapability dev;
    dev.loginHandle = 3;
    qstrcpy(dev.address, "127.0.0.11");
    dev.streamPort = 554;
    return dev;
}

} // namespace

class PreviewViewTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The previous fake is destroyed before the next one is built, and takeCalls then discards
        // anything recorded earlier.
        m_fake.reset();
        m_fake = std::make_unique<LibraryFake>();
        setBehaviour(*m_fake);
        takeCalls();
        fake().refuse = false;
        fake().headerDuringStart = false;
        fake().nextPort = 1;
        fake().nextHandle = 100;
    }

    void viewsShareOneStream()
    {
        DevCapability dev = camera();
        QWidget page;
        NDX_VideoView_RmCfg a(&page), b(&page);
        QCOMPARE(a.startVideo(&dev, 1), 0);
        QCOMPARE(takeCalls(), QStringList({"getPort 1", "realPlay 100 word 1"}));
        QCOMPARE(fake().lastUrl, QString("ndx://127.0.0.11"));
        QCOMPARE(fake().lastParam.mediaPort, 554);
        // The user pointer handed to the library is the device's record for stream 1, and the
        // callbacks later receive it back.
        QCOMPARE(fake().lastParam.user, static_cast<void *>(&dev.previewStreams[1]));
        QCOMPARE(b.startVideo(&dev, 1), 0);
        // Starting an already listed view adds no call and no second list entry.
        QCOMPARE(a.startVideo(&dev, 1), 0); // again: listed once
        QVERIFY(takeCalls().isEmpty());
        QCOMPARE(dev.previewStreams[1].lstStreamWnd.size(), 2);
        QVERIFY(a.hasStream() && b.hasStream() && a.isPlaying());

        // Stopping one of two views only takes it off the list: the stream keeps running for the
        // other.
        QCOMPARE(a.stopVideo(&dev, 1), 0);
        QVERIFY(takeCalls().isEmpty());
        QVERIFY(!a.isPlaying());
        // The view that joined stops stream and port, the stream first.
        QCOMPARE(b.stopVideo(&dev, 1), 0);
        QCOMPARE(
                takeCalls(),
                QStringList({"decodeCallback 1 null", "stopRealPlay 100", "stop 1", "freePort 1"}));
        QCOMPARE(dev.previewStreams[1].playHandle, 0);
        QCOMPARE(dev.previewStreams[1].port, 0);
        // Stream and port are already released and zeroed, so this stop returns 0 and calls
        // nothing.
        QCOMPARE(b.stopVideo(&dev, 1), 0); // a second stop stops nothing
        QVERIFY(takeCalls().isEmpty());
        QCOMPARE(a.stopVideo(nullptr, 1), -1);
        QCOMPARE(a.startVideo(nullptr, 1), -1);
    }

    void mainAndSubApart()
    {
        DevCapability dev = camera();
        NDX_VideoView_RmCfg a(nullptr), b(nullptr);
        a.startVideo(&dev, 0);
        b.startVideo(&dev, 1);
        // Stream 0 and stream 1 each get their own port and handle (1 and 100, then 2 and 101), so
        // stopping stream 0 leaves handle 101 in place.
        QCOMPARE(takeCalls(),
                 QStringList(
                         {"getPort 1", "realPlay 100 word 0", "getPort 2", "realPlay 101 word 1"}));
        a.stopVideo(&dev, 0);
        QCOMPARE(
                takeCalls(),
                QStringList({"decodeCallback 1 null", "stopRealPlay 100", "stop 1", "freePort 1"}));
        QCOMPARE(dev.previewStreams[1].playHandle, 101);
        b.stopVideo(&dev, 1);
    }

    void recorderChannelAddress()
    {
        DevCapability dev = camera();
        dev.kind = 1;
        dev.channelNumber = 3;
        dev.streamPort = 9000;
        NDX_VideoView_RmCfg a(nullptr);
        a.startVideo(&dev, 1);
        QCOMPARE(fake().lastParam.mediaPort, 554);
        QCOMPARE(fake().lastParam.streamWord, 2 | ((1 | 0x200) << 8));
        QCOMPARE(fake().lastUrl, QString("ndx://127.0.0.11"));
        a.stopVideo(&dev, 1);
        dev.kind = 2;
        a.startVideo(&dev, 0);
        QCOMPARE(fake().lastUrl, QString("127.0.0.11"));
        a.stopVideo(&dev, 0);
    }

    void headerBeforeStartReturns()
    {
        fake().headerDuringStart = true;
        DevCapability dev = camera();
        NDX_VideoView_RmCfg a(nullptr);
        a.startVideo(&dev, 1);
        const QStringList calls = takeCalls();
        // The join inside fakeRealPlay means open, decodeCallback and play all arrive before
        // startVideo returns, and all on port 1.
        QVERIFY2(calls.contains("open 1 size 536 kind 0"), qPrintable(calls.join(", ")));
        QVERIFY(calls.contains("decodeCallback 1 set"));
        QVERIFY(calls.contains("play 1"));
        a.stopVideo(&dev, 1);
    }

    void refusedStartGivesThePortBack()
    {
        fake().refuse = true;
        DevCapability dev = camera();
        NDX_VideoView_RmCfg a(nullptr);
        // A refused start still returns 0 and gives port 1 back; the view counts as playing but
        // has no stream.
        QCOMPARE(a.startVideo(&dev, 1), 0);
        QCOMPARE(takeCalls(),
                 QStringList({"getPort 1",
                              "realPlay refused",
                              "decodeCallback 1 null",
                              "stop 1",
                              "freePort 1"}));
        QVERIFY(a.isPlaying());
        QVERIFY(!a.hasStream());
        fake().refuse = false;
        NDX_VideoView_RmCfg b(nullptr);
        b.startVideo(&dev, 1); // the next start tries again
        // The refusal did not advance the handle counter, so the retry gets port 2 and handle 100.
        QCOMPARE(takeCalls(), QStringList({"getPort 2", "realPlay 100 word 1"}));
        a.stopVideo(&dev, 1);
        b.stopVideo(&dev, 1);
        // Only the last listed view's stop releases the stream, in the order callback, stream,
        // player stop, port.
        QCOMPARE(
                takeCalls(),
                QStringList({"decodeCallback 2 null", "stopRealPlay 100", "stop 2", "freePort 2"}));
    }

    void destroyedViewLeavesItsList()
    {
        DevCapability dev = camera();
        NDX_VideoView_RmCfg keep(nullptr);
        keep.startVideo(&dev, 1);
        {
            NDX_VideoView_RmCfg gone(nullptr);
            gone.startVideo(&dev, 1);
        }
        // The inner view's destructor took it off stream 1's list, leaving only keep.
        QCOMPARE(dev.previewStreams[1].lstStreamWnd.size(), 1);
        takeCalls();
        {
            auto *last = new NDX_VideoView_RmCfg(nullptr);
            last->startVideo(&dev, 0);
            takeCalls();
            delete last; // the last view of stream 0: stream and port stop
        }
        // Stream 1 already holds port 1 and handle 100, so stream 0 got port 2 and handle 101, and
        // deleting its only view releases them.
        QCOMPARE(
                takeCalls(),
                QStringList({"decodeCallback 2 null", "stopRealPlay 101", "stop 2", "freePort 2"}));
        keep.stopVideo(&dev, 1);
    }

    // Pictures delivered on another thread while views attach, leave and die:
    // no delivery reaches a freed view (run under ASan/TSan).
    void decodingWhileViewsComeAndGo()
    {
        DevCapability dev = camera();
        NDX_VideoView_RmCfg keep(nullptr);
        keep.startVideo(&dev, 1);
        std::atomic<bool> done{false};
        // 384 bytes, one and a half bytes per pixel for a 16 by 16 picture.
        QByteArray picture(16 * 16 * 3 / 2, char(0x80));
        std::thread decoder([&] {
            OM_FrameInfo info{};
            info.width = 16;
            info.height = 16;
            info.type = OM_FRAME_VIDEO;
            // Calls the static decode callback directly with stream 1's record as user, as the
            // library would, until the main thread sets done.
            while (!done)
                NDX_VideoView_RmCfg::PreviewDecode_CB(
                        1, picture.constData(), picture.size(), &info, &dev.previewStreams[1]);
        });
        for (int i = 0; i < 200; ++i) {
            auto *view = new NDX_VideoView_RmCfg(nullptr);
            view->startVideo(&dev, 1);
            // Odd rounds stop before deleting and even rounds leave the stop to the destructor, so
            // both ways off the list race the decoder.
            if (i % 2)
                view->stopVideo(&dev, 1);
            delete view;
        }
        done = true;
        decoder.join();
        QCOMPARE(dev.previewStreams[1].lstStreamWnd.size(), 1);
        keep.stopVideo(&dev, 1);
    }

    void packedPositions()
    {
        // x is rounded into the low 16 bits and y into the high 16 bits: 10.4 and 20.5 give 10 +
        // 65536 * 21, and 314.6 and 199.49 give 315 + 65536 * 199. A negative x fills the low
        // half, -1 becoming 0xFFFF.
        QCOMPARE(NDX_VideoView_RmCfg::packPosition(QPointF(10.4, 20.5)), qint32(10 + 65536 * 21));
        QCOMPARE(NDX_VideoView_RmCfg::packPosition(QPointF(314.6, 199.49)),
                 qint32(315 + 65536 * 199));
        QCOMPARE(quint32(NDX_VideoView_RmCfg::packPosition(QPointF(-1, 2))),
                 quint32(0xFFFF + 65536 * 2));
    }

    void hoverEventsReachTheParent()
    {
        struct Parent : QWidget
        {
            QList<quintptr> hovers;
            void customEvent(QEvent *e) override
            {
                if (e->type() == QEvent::Type(EVENT_PREVIEW_HOVER))
                    hovers << static_cast<KorvaneEvent *>(e)->number();
            }
        } parent;
        NDX_VideoView_RmCfg view(&parent);
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QCoreApplication::sendEvent(&view, &enter);
        QCoreApplication::sendEvent(&view, &leave);
        // processEvents lets any event posted to the parent arrive before the comparison; Enter is
        // expected to give 1 and Leave 0.
        QCoreApplication::processEvents();
        QCOMPARE(parent.hovers, QList<quintptr>({1, 0}));
    }

    // Destroys the last fake once all tests have run.
    void cleanupTestCase() { m_fake.reset(); }

private:
    std::unique_ptr<LibraryFake> m_fake;
};

QTEST_MAIN(PreviewViewTest)
#include "tst_PreviewView.moc"
