// A cell's snapshot, manual recording and sound through the real stream
// manager against a private simulator: the files land in the dated folder of
// the device, the recording opens as an ordinary media file, a recording
// whose disk fills up ends with the cell's record icon off, and sound asked
// of a stream without sound says so, not that the computer has no output.
#include "tests/liveview/LiveViewFakes.h"
#include "tests/support/EventSink.h"
#include "tests/support/SimProcess.h"

#include "common/AppSettings.h"
#include "common/Globals.h"
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/DeviceLogin.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveStreamManager.h"
#include "device/LiveStreamSlots.h"
#include "device/LoginScope.h"
#include "liveview/CaptureFolder.h"
#include "liveview/ILiveStreams.h"
#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"
#include "liveview/VideoRecordStatus.h"
#include "widgets/QNvrWebMessageBox.h"

#include "zentrik.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kWaitMs = 15000;

// The cells' stream calls, handed to the client's stream manager.
class ManagerStreams : public ILiveStreams
{
public:
    explicit ManagerStreams(LiveStreamManager *m)
        : m_manager(m)
    {}
    int startLive(LiveDevice *d, OpenglRender *v, int s) override
    {
        return m_manager->startLive(d, v, s);
    }
    int stopLive(LiveDevice *d, OpenglRender *v, int s) override
    {
        return m_manager->stopLive(d, v, s);
    }
    int switchStream(LiveDevice *d, OpenglRender *v, int s) override
    {
        return m_manager->switchStream(d, v, s);
    }
    int replaceWindow(LiveDevice *d, OpenglRender *o, OpenglRender *n, int s) override
    {
        return m_manager->replaceWindow(d, o, n, s);
    }
    int startSaveStream(LiveDevice *d, int s, const char *p) override
    {
        return m_manager->startSaveStream(d, s, p);
    }
    int stopSaveStream(LiveDevice *d, int s) override { return m_manager->stopSaveStream(d, s); }
    int capturePicture(LiveDevice *d, int s, int f, const char *p) override
    {
        return m_manager->capturePicture(d, s, f, p);
    }
    void setAudioFormat(LiveDevice *d, int s) override { m_manager->setAudioFormat(d, s); }
    AudioStart startAudio() override { return m_manager->startAudio(); }
    void stopAudio() override { m_manager->stopAudio(); }

private:
    LiveStreamManager *m_manager;
};

QFileInfoList filesUnder(const QString &folder, const QStringList &patterns)
{
    return QDir(folder).entryInfoList(patterns, QDir::Files);
}

// The day folder under `base` that a file begun on `since` went into: that
// day's, or the next day's when midnight passed in between.
QString datedFolder(const QString &base, const QDate &since)
{
    const QString first = base + QLatin1Char('/') + since.toString(QStringLiteral("yyyyMMdd"));
    if (QDir(first).exists())
        return first;
    return base + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

// Video streams of a file as a media library reads it; -1 when it does not open.
int videoStreams(const QString &path)
{
    AVFormatContext *ctx = nullptr;
    if (avformat_open_input(&ctx, path.toUtf8().constData(), nullptr, nullptr) != 0)
        return -1;
    int video = -1;
    if (avformat_find_stream_info(ctx, nullptr) >= 0) {
        video = 0;
        for (unsigned i = 0; i < ctx->nb_streams; ++i)
            video += ctx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ? 1 : 0;
    }
    avformat_close_input(&ctx);
    return video;
}

} // namespace

class tst_CaptureSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void snapshotAndRecordingIntoDatedFolders();
    void fullDiskEndsTheManualRecording();
    void soundOpenSaysWhatIsMissing_data();
    void soundOpenSaysWhatIsMissing();

private:
    LiveDevice *addCamera(int index, const char *password);

    QTemporaryDir m_dir;
    std::unique_ptr<simtest::SimProcess> m_sim;
    std::unique_ptr<ClientCore> m_core;
    std::unique_ptr<ManagerStreams> m_streams;
    EventSink m_sink;
    LiveDevice *m_camera = nullptr;
    LiveDevice *m_soundCamera = nullptr;
};

void tst_CaptureSim::initTestCase()
{
    QVERIFY(m_dir.isValid());
    AppSettings::setFilePath(m_dir.filePath(QStringLiteral("korvane.ini")));
    m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{
            R"({"kind": "ipc", "type": "IPC-A1", "serial": "CAP-IPC", "password": "pw1", "audio": false,
            "main": "320x180", "sub": "160x96", "keyInterval": 10})",
            R"({"kind": "ipc", "type": "IPC-A1", "serial": "CAP-SND", "password": "pw2", "audio": true,
            "audioCodec": "AAC", "main": "320x180", "sub": "160x96", "keyInterval": 10})"});
    QVERIFY(m_sim->ready());
    setEventReceiver(&m_sink);
    g_loginType = LoginType::Local;
    setLoginUser("admin");
    m_core = std::make_unique<ClientCore>(nullptr);
    g_clientCore = m_core.get();
    m_core->initSdk(LoginType::Local);
    QVERIFY(m_core->liveStreamManager());
    m_streams = std::make_unique<ManagerStreams>(m_core->liveStreamManager());
    setLiveStreams(m_streams.get());

    m_camera = addCamera(0, "pw1");
    QVERIFY(m_camera);
    QCOMPARE(loginDevice(m_camera), 0);
    m_soundCamera = addCamera(1, "pw2");
    QVERIFY(m_soundCamera);
    QCOMPARE(loginDevice(m_soundCamera), 0);

    const QByteArray base = m_dir.filePath(QStringLiteral("capture")).toUtf8();
    CaptureFolder::setSettingsSource([base] {
        CaptureFolder::Settings s;
        s.snapshotFolder = base + "/pictures";
        s.recordFolder = base + "/records";
        return s;
    });
}

LiveDevice *tst_CaptureSim::addCamera(int index, const char *password)
{
    auto *camera = new LiveDevice;
    DeviceManager::initDevice(camera);
    camera->kind = DeviceKind::SingleByAddress;
    std::strncpy(camera->address, m_sim->device(index).c_str(), sizeof camera->address - 1);
    std::strcpy(camera->user, "admin");
    std::strcpy(camera->password, password);
    std::strcpy(camera->group, "Default");
    if (m_core->deviceManager()->insertDevice(QString::fromLatin1(camera->address), camera) != 0)
        return nullptr;
    return camera;
}

void tst_CaptureSim::cleanupTestCase()
{
    CaptureFolder::setSettingsSource({});
    setLiveStreams(nullptr);
    if (m_core) {
        logoutDevice(m_soundCamera);
        logoutDevice(m_camera);
        m_core->cleanup();
        g_clientCore = nullptr;
        m_core.reset();
    }
    QCoreApplication::sendPostedEvents(&m_sink);
    setEventReceiver(nullptr);
    m_sim.reset();
}

// A live-view page whose first cell shows the camera's stream.
struct CameraPage
{
    CameraPage(DeviceManager *registry, LiveDevice *camera, int stream)
        : page(nullptr, registry, &store)
    {
        page.resize(1029, 740);
        page.layoutWidgets();
        page.videoWidget()->setPlayStatusHandlers({}, {});
        cell = page.videoWidget()->cell(0);
        cell->bindDevice(camera, stream);
    }
    FakeGroupStore store;
    MainView page;
    VideoForm *cell = nullptr;
};

void tst_CaptureSim::snapshotAndRecordingIntoDatedFolders()
{
    CameraPage camera(m_core->deviceManager(), m_camera, 1);
    VideoForm *cell = camera.cell;

    const QDate day = QDate::currentDate();
    const QString device = QString::fromLatin1(m_camera->address);
    const QString pictures = m_dir.filePath(QStringLiteral("capture/pictures/") + device);
    QTRY_VERIFY_WITH_TIMEOUT(cell->snapshot() == 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(
            !filesUnder(datedFolder(pictures, day), {QStringLiteral("*.jpg")}).isEmpty(), kWaitMs);

    const QDate recordDay = QDate::currentDate();
    const int started = cell->toggleManualRecord();
    const QString records
            = datedFolder(m_dir.filePath(QStringLiteral("capture/records/") + device), recordDay);
    QVERIFY(QDir(records).exists());
    QCOMPARE(started, 0);
    QVERIFY(cell->recordOpenAction()->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(!filesUnder(records, {QStringLiteral("*")}).isEmpty()
                                     && filesUnder(records, {QStringLiteral("*")}).first().size()
                                                > 4096,
                             kWaitMs);
    QCOMPARE(cell->toggleManualRecord(), 0);
    QVERIFY(!cell->recordOpenAction()->isChecked());
    const QFileInfoList files = filesUnder(records, {QStringLiteral("*")});
    QCOMPARE(files.size(), 1);
    QCOMPARE(videoStreams(files.first().absoluteFilePath()), 1);
    cell->stopPlay();
}

// The files of this process may not grow beyond 100 kB (the disk is full, as
// far as the library's writer can tell): the library reports the file, the
// stream manager stops the slot's saving, the cell turns its record icon and
// marks off; what reached the disk plays.
void tst_CaptureSim::fullDiskEndsTheManualRecording()
{
    CameraPage camera(m_core->deviceManager(), m_camera, 0);
    VideoForm *cell = camera.cell;
    QTRY_VERIFY_WITH_TIMEOUT(cell->snapshot() == 0, kWaitMs); // the stream runs

    struct rlimit before = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldAction = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = {100000, before.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &full), 0);
    const QDate recordDay = QDate::currentDate();
    QCOMPARE(cell->toggleManualRecord(), 0);
    QVERIFY(cell->recordStatus()->isRecording());
    const bool ended
            = QTest::qWaitFor([cell] { return !cell->recordOpenAction()->isChecked(); }, kWaitMs);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldAction);
    QVERIFY(ended);
    QVERIFY(!cell->recordStatus()->isRecording());
    QVERIFY(!m_camera->streams[0].saving);

    const QString records = datedFolder(m_dir.filePath(QStringLiteral("capture/records/")
                                                       + QString::fromLatin1(m_camera->address)),
                                        recordDay);
    const QFileInfoList files = filesUnder(records, {QStringLiteral("*")});
    QVERIFY(!files.isEmpty());
    QCOMPARE(videoStreams(files.last().absoluteFilePath()), 1);
    cell->stopPlay();
}

// Both cameras say they have sound (as their capability answer does); only
// the second one's stream carries it. The real audio player decides: a stream
// without sound gives it no format, which is said before any output device
// is looked at, each time it is asked. A stream with sound plays, or, on a
// computer without a working sound output (as here), says that once.
void tst_CaptureSim::soundOpenSaysWhatIsMissing_data()
{
    QTest::addColumn<bool>("streamSound");
    QTest::newRow("stream without sound") << false;
    QTest::newRow("stream with sound") << true;
}

void tst_CaptureSim::soundOpenSaysWhatIsMissing()
{
    QFETCH(bool, streamSound);
    const QString noSound = QStringLiteral("This stream carries no sound.");
    const QString noOutput = QStringLiteral("No sound output can be opened on this computer: the "
                                            "device's sound cannot be played.");
    VideoForm::forgetAudioMissingTold();
    LiveDevice *device = streamSound ? m_soundCamera : m_camera;
    device->audioAvailable = true;
    CameraPage camera(m_core->deviceManager(), device, 0);
    VideoForm *cell = camera.cell;
    StreamSlot &slot = device->streams[0];
    auto slotRead = [&slot](auto field) {
        const auto lock = liveslots::lock(slot);
        return slot.*field;
    };
    QTRY_VERIFY_WITH_TIMEOUT(slotRead(&StreamSlot::headerCount) > 0, kWaitMs);
    auto shown = [cell] {
        auto *box = cell->findChild<QNvrWebMessageBox *>();
        return box && box->isVisible() ? box->textLabel()->property("text").toString() : QString();
    };
    for (int round = 0; round < 2; ++round) {
        if (auto *box = cell->findChild<QNvrWebMessageBox *>())
            box->hide();
        cell->voiceOpenAction()->trigger();
        if (!streamSound) {
            QCOMPARE(shown(), noSound);
            QVERIFY(!cell->isVoiceOpen());
            QVERIFY(!slotRead(&StreamSlot::sound));
        } else {
            QVERIFY2(shown() != noSound, qPrintable(shown()));
            // Told once: the second round says nothing more.
            QVERIFY2(cell->isVoiceOpen() || shown() == (round == 0 ? noOutput : QString()),
                     qPrintable(shown()));
        }
        cell->soundClose();
    }
    cell->stopPlay();
}

QTEST_MAIN(tst_CaptureSim)
#include "tst_CaptureSim.moc"
