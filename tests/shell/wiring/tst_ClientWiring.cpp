// The client as main() puts it together, against a private simulator: the
// main window, the log-in dialog on the real database (the shipped
// administrator password replaced at the first local log-in), the first-run
// search, the default group played into the grid through the client core's
// live stream manager, decoded frames in the cell's renderer, the library
// statuses relayed to the playback side, the PTZ preset list reaching the
// panel, and after a second start the grid restored from the stored play
// status.
#include "common/AdminPassword.h"
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "device/LiveStreamSlots.h"
#include "device/LoginScope.h"
#include "device/PtzControl.h"
#include "devmgmt/CCountDownDlg.h"
#include "liveview/DeviceIcons.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/ILiveStreams.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewPTZWidget.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/PtzCommands.h"
#include "liveview/VideoForm.h"
#include "platform/PlatformFakes.h"
#include "playback/Global.h"
#include "playback/PlaybackWindow.h"
#include "playback/TaskEvents.h"
#include "shell/LoginWidget.h"
#include "shell/MainWindow.h"
#include "tests/support/GlProbe.h"
#include "tests/support/SimProcess.h"
#include "zentrik.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

const char kCameraSerial[] = "WIRECAM1";
const QSize kMainSize(320, 180);
const QSize kSubSize(160, 96);

QString newAdminPassword(QWidget *)
{
    return QStringLiteral("wired-pass");
}

// The device playback window as the playback task sees it: keeps the
// status events (2100) the task passes on.
class PlaybackWindowSpy : public PlaybackWindow
{
public:
    struct Status
    {
        qint64 handle;
        int code;
    };
    QList<Status> statuses;

    bool saw(qint64 handle, int code) const
    {
        for (const Status &s : statuses) {
            if (s.handle == handle && s.code == code)
                return true;
        }
        return false;
    }

protected:
    void customEvent(QEvent *event) override
    {
        auto *task = dynamic_cast<KorvaneEvent *>(event);
        if (const TaskStatus *status = task ? task->payload<TaskStatus>() : nullptr)
            statuses.append({status->loginHandle, status->status});
    }
};

OpenglRender *viewerOf(VideoForm *cell)
{
    return cell;
}

bool slotLists(LiveDevice *device, int stream, OpenglRender *viewer)
{
    StreamSlot &slot = device->streams[stream];
    const auto lock = liveslots::lock(slot);
    return slot.windows.contains(viewer) && slot.handle > 0;
}

// Frames that reached the cell: kept, replaced by newer ones, or let go
// while the cell was off screen.
quint64 framesTaken(VideoForm *cell)
{
    return cell->framePool().droppedFrames() + quint64(cell->framePool().waitingFrames())
           + cell->skippedFrames();
}

} // namespace

class tst_ClientWiring : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<simtest::SimProcess> m_sim;
    PlaybackWindowSpy m_playback;
    int m_firstRunCell = -1; // the camera's cell when the first run closed

    QString camera() const { return QString::fromStdString(m_sim->device(0)); }
    static DeviceManager *registry()
    {
        return g_clientCore ? g_clientCore->deviceManager() : nullptr;
    }

    // Accepts the first-run search's count-down once the simulator's camera
    // answered (it would accept itself after 10 s).
    void acceptCountDownWhenFound()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [timer] {
            auto *countDown = qobject_cast<CCountDownDlg *>(QApplication::activeModalWidget());
            if (countDown && ZK_GetSearchCount() >= 1) {
                countDown->accept();
                timer->deleteLater();
            }
        });
        timer->start(50);
    }

    // What main() does up to the event loop, with the dialog's fields typed.
    void logIn(MainWindow &window, const char *password)
    {
        LoginWidget login;
        QCOMPARE(login.autoLogin(), -1);
        login.findChild<QComboBox *>(QStringLiteral("m_UserNameCmbBox"))
                ->setEditText(QStringLiteral("admin"));
        login.findChild<QLineEdit *>(QStringLiteral("m_PasswordlineEdit"))
                ->setText(QString::fromLatin1(password));
        QCOMPARE(login.onLoginBtnClicked(), 0);
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(g_loginType, LoginType::Local);
        QVERIFY(g_clientCore && g_clientCore->liveStreamManager());
        window.initWindow(g_loginType);
        window.show();
        window.restoreRecentPlay();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The cells now open their streams with the client core's manager.
        QVERIFY(liveStreams());
    }

    // The bound cell that shows the camera, once it is there.
    VideoForm *cameraCell(MainWindow &window, int *index)
    {
        MainviewVideoWidget *grid = window.liveViewPage()->videoWidget();
        for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i) {
            VideoForm *cell = grid->cell(i);
            LiveDevice *device = nullptr;
            if (cell->isBound() && cell->getDevice(&device) == 0 && device
                && QString::fromLatin1(device->address) == camera()) {
                *index = i;
                return cell;
            }
        }
        return nullptr;
    }

    // The cell's stream is open on the camera's slot and decoded pictures
    // of the stream's size reach the cell's renderer.
    void checkFramesReachCell(MainWindow &window, VideoForm *cell)
    {
        LiveDevice *device = nullptr;
        int stream = -1;
        cell->getDevice(&device);
        cell->getStream(&stream);
        QVERIFY(stream == 0 || stream == 1);
        QTRY_VERIFY_WITH_TIMEOUT(slotLists(device, stream, viewerOf(cell)), 20000);
        QVERIFY(cell->isGlReady());
        const QSize expected = stream == 0 ? kMainSize : kSubSize;
        QTRY_COMPARE_WITH_TIMEOUT(cell->frameSize(), expected, 20000);

        // Hidden, the window draws nothing and the cell keeps nothing: every
        // further frame is counted as let go off screen.
        window.hide();
        const quint64 before = framesTaken(cell);
        QTRY_VERIFY_WITH_TIMEOUT(framesTaken(cell) >= before + 10, 20000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void closeWindow(MainWindow &window)
    {
        QVERIFY(window.close());
        QVERIFY(!g_clientCore);
        QVERIFY(!liveStreams());
    }

private slots:
    void initTestCase()
    {
        SKIP_WITHOUT_GL_CONTEXT();

        QVERIFY(m_dir.isValid());
        m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{
                std::string(
                        "{\"name\": \"Wired cam\", \"kind\": \"ipc\", \"type\": \"IPC-A1\", \"serial\": \"")
                        + kCameraSerial
                        + "\", \"user\": \"admin\", \"password\": \"admin123\", \"audio\": false,"
                          " \"main\": \"320x180\", \"sub\": \"160x96\", \"fps\": 10, \"keyInterval\": 10}",
        });
        QVERIFY(m_sim->ready());
        // The program folder: database, settings, the administrator's hash.
        qputenv("KORVANE_APP_DIR", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        QCOMPARE(AppSettings::filePath(), m_dir.filePath(QStringLiteral("korvane.ini")));
        // This computer is on the simulator's subnet; found devices get the
        // simulator's password.
        AppSettings::setValue(QStringLiteral("Network/LocalAddresses"),
                              QString::fromStdString(m_sim->addr(1)));
        AppSettings::setValue(QStringLiteral("Security/DefaultDevicePassword"),
                              QStringLiteral("admin123"));
        LoginWidget::setStopWatchdogFunction(nullptr);
        LoginWidget::setNewPasswordPrompt(newAdminPassword);
    }

    void cleanupTestCase()
    {
        Global::instance()->setRecordWnd(nullptr);
        setEventReceiver(nullptr);
        LoginWidget::setNewPasswordPrompt(nullptr);
        m_sim.reset();
    }

    // First start: the shipped administrator password, an empty database.
    void firstStartPlaysTheFoundCamera()
    {
        FakeQuestionAsker asker(false);
        setQuestionAsker(&asker);
        const auto restoreAsker = qScopeGuard([] { setQuestionAsker(nullptr); });
        MainWindow window;
        Global::instance()->setRecordWnd(&m_playback);
        QVERIFY(adminPasswordIsDefault());

        acceptCountDownWhenFound();
        logIn(window, "907381");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!adminPasswordIsDefault());

        // Found, added, logged in and played into the grid by the default
        // group's timer.
        QTRY_VERIFY_WITH_TIMEOUT(registry()->findDevice(camera()), 20000);
        LiveDevice *device = registry()->findDevice(camera());
        QTRY_COMPARE_WITH_TIMEOUT(device->state, DeviceState::Online, 20000);
        QCOMPARE(asker.calls, 0);
        int index = -1;
        QTRY_VERIFY_WITH_TIMEOUT(cameraCell(window, &index), 20000);
        VideoForm *cell = cameraCell(window, &index);
        checkFramesReachCell(window, cell);
        if (QTest::currentTestFailed())
            return;

        // The library's statuses of the live log-in reached the playback side.
        QTRY_VERIFY_WITH_TIMEOUT(m_playback.saw(device->loginHandle, ZK_STATUS_LOGGED_IN), 20000);

        // The record engine attaches to the camera's stream from a thread of
        // its own, and leaves it: the camera's list entry follows.
        MainviewDeviceList *list = window.liveViewPage()->deviceList();
        const auto listIcon = [&] {
            QStandardItem *item = list->deviceItem(camera());
            return item ? DeviceIcon(item->data(DeviceTreeItem::kIconKindRole).toInt())
                        : DeviceIcon::Unchanged;
        };
        LiveStreamManager *streams = g_clientCore->liveStreamManager();
        std::thread([streams, device] { streams->startRecordStream(device, 0); }).join();
        QTRY_COMPARE_WITH_TIMEOUT(listIcon(), DeviceIcon::PlayRecord, 5000);
        std::thread([streams, device] { streams->stopRecordStream(device, 0); }).join();
        QTRY_COMPARE_WITH_TIMEOUT(listIcon(), DeviceIcon::Play, 5000);

        // A preset stored on the camera comes back to the PTZ panel when the
        // panel is opened on the camera's cell.
        MainviewVideoWidget *grid = window.liveViewPage()->videoWidget();
        KorvaneEvent select(EVENT_CELL_SELECTED, index);
        QCoreApplication::sendEvent(grid, &select);
        QCOMPARE(grid->selectedIndex(), index);
        QCOMPARE(g_clientCore->ptzControl()->sendPresetCmd(
                         device,
                         PtzCommands::presetText("setpreset", QByteArrayLiteral("7")).constData()),
                 0);
        auto *panel = qobject_cast<MainviewPTZWidget *>(list->ptzPanel());
        QVERIFY(panel);
        QVERIFY(panel->presetList().empty());
        qobject_cast<QAbstractButton *>(list->ptzButton())->click();
        QTRY_VERIFY_WITH_TIMEOUT(!panel->presetList().empty(), 20000);
        QCOMPARE(QByteArray(panel->presetList().front().name), QByteArray("7"));

        // Closing logs the camera out and closes its stream: the simulator
        // is left without a connection from this client.
        m_firstRunCell = index;
        const std::string state = m_sim->control("state " + m_sim->device(0));
        QVERIFY2(state.rfind("ok online=1 connections=", 0) == 0
                         && state != "ok online=1 connections=0",
                 state.c_str());
        closeWindow(window);
        QTRY_COMPARE_WITH_TIMEOUT(
                QString::fromStdString(m_sim->control("state " + m_sim->device(0))),
                QStringLiteral("ok online=1 connections=0"),
                20000);
    }

    // Second start: the replaced password, the stored camera logged in and
    // the grid restored from what played when the first run closed.
    void secondStartRestoresTheGrid()
    {
        MainWindow window;
        QVERIFY(!adminPasswordIsDefault());
        logIn(window, "wired-pass");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(registry()->findDevice(camera()));
        int index = -1;
        QTRY_VERIFY_WITH_TIMEOUT(cameraCell(window, &index), 20000);
        QCOMPARE(index, m_firstRunCell);
        checkFramesReachCell(window, cameraCell(window, &index));
        if (QTest::currentTestFailed())
            return;
        closeWindow(window);
    }
};

QTEST_MAIN(tst_ClientWiring)
#include "tst_ClientWiring.moc"
