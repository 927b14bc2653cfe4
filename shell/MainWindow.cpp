#include "shell/MainWindow.h"

#include "common/Globals.h"
#include "common/LogWriter.h"
#include "common/RemoteConfigDialog.h"
#include "common/SystemUtils.h"
#include "devconfig/RemoteConfigData.h"
#include "device/ClientCore.h"
#include "device/DeviceGroup.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "device/ReplyRoute.h"
#include "liveview/CaptureFolder.h"
#include "liveview/DeviceListMenuHooks.h"
#include "liveview/LiveStreamsAdapter.h"
#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/PlayStatusKeeper.h"
#include "media/RenderPathChoice.h"
#include "platform/TopMost.h"
#include "platform/WindowProbe.h"
#include "playback/Global.h"
#include "playback/ZentrikImpl.h"
#include "recording/RecordManager.h"
#include "recording/RecordSchedule.h"
#include "recording/StorageRoots.h"
#include "shell/CDeviceManagement.h"
#include "shell/CDeviceVideoPlayback.h"
#include "shell/CSystemConfig.h"
#include "shell/HubServices.h"
#include "shell/PathConfig.h"
#include "shell/ToolPage.h"
#include "store/CmsDb.h"
#include "store/StoreSettings.h"
#include "ui_MainWindow.h"
#include "widgets/PushButtonStyle.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <cstring>
#include <vector>

MainWindow *g_mainWindow = nullptr;

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindowClass>())
{
    ui->setupUi(this);
    g_mainWindow = this;

    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(235, 235, 235));
    setPalette(pal);
    setAutoFillBackground(true);

    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onBtnCloseClicked()));
    connect(ui->m_btnMax, SIGNAL(clicked()), this, SLOT(onBtnMaxClicked()));
    connect(ui->m_btnMin, SIGNAL(clicked()), this, SLOT(onBtnMinClicked()));
    connect(ui->m_btnMenu, SIGNAL(clicked()), this, SLOT(onBtnMenuClicked()));

    setWindowTitle(g_appTitle);
    g_appDir = programDir();

    setPushButtonStyle(ui->m_btnClose,
                       SkinMainWindow,
                       QStringLiteral("mw_close.png"),
                       QStringLiteral("mw_closeA.png"),
                       QStringLiteral("mw_closA.png"));
    setPushButtonStyle(ui->m_btnMax,
                       SkinMainWindow,
                       QStringLiteral("mw_maxsize.png"),
                       QStringLiteral("mw_maxsizeA.png"),
                       QStringLiteral("mw_maxsizeA.png"));
    setPushButtonStyle(ui->m_btnMin,
                       SkinMainWindow,
                       QStringLiteral("mw_minsize.png"),
                       QStringLiteral("mw_minsizeA.png"),
                       QStringLiteral("mw_minsizeA.png"));

    const QString skin = skinFolder(SkinMainWindow);
    ui->m_btnMenu->setIcon(QIcon(skin + QStringLiteral("mw_user.png")));
    ui->m_lblImage->setPixmap(QPixmap(skin + QStringLiteral("login_logo.png")));

    openDatabaseAndLoadSettings();
    // How video is drawn is found out now, before the log-in: the driver's
    // probe makes an OpenGL context (on a software driver it compiles for a
    // while), which would otherwise hold the window while a log-in builds
    // the pages' first video cell.
    RenderPathChoice::current();
    installClientHooks();
    loadTranslator();
    createMenu();
    setupFrame();

    QRect available;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry();
    m_desktopWidth = available.width();
    m_desktopHeight = available.height();

    if (m_settingsResult == 0) {
        g_autoRun = m_settings.auto_run != 0;
        m_actBootAutomatic->setChecked(g_autoRun);
    }
    m_watchdogTimer = startTimer(60000, Qt::CoarseTimer);

    // The watchdog probes this window through the responder; it answers from
    // the GUI thread's event loop.
    m_probeResponder = new WindowProbeResponder(this);
    if (!m_probeResponder->start())
        writeLog(0, "window probe responder not started");
}

MainWindow::~MainWindow()
{
    if (m_liveStreams && liveStreams() == m_liveStreams.get())
        setLiveStreams(nullptr);
    // No library event may be posted to a window that is gone.
    if (eventReceiver() == this)
        setEventReceiver(nullptr);
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

void MainWindow::installClientHooks()
{
    // The playback side taps the library's callbacks (set before the log-in
    // registers them).
    replyroute::setLibraryTap(ZentrikImpl::libraryTap());

    // The playback pages take the folders of the settings page too.
    Global::instance()->setPathSource([](PlaybackPathSettings *block) {
        PathConfig paths;
        getPathConfig(&paths);
        copyToPlaybackSettings(paths, block);
    });

    // Snapshots and manual recordings go to the folders of the settings page.
    CaptureFolder::setSettingsSource([] {
        PathConfig paths;
        getPathConfig(&paths);
        paths.record_path[sizeof paths.record_path - 1] = '\0';
        paths.snapshot_path[sizeof paths.snapshot_path - 1] = '\0';
        CaptureFolder::Settings settings;
        settings.recordFolder = QByteArray(paths.record_path);
        settings.snapshotFolder = QByteArray(paths.snapshot_path);
        settings.pictureFormat = paths.reserved;
        return settings;
    });
    // New record strategies save to the record folder when korvane.ini names
    // no storage roots.
    setClientRecordFolderSource([] {
        PathConfig paths;
        getPathConfig(&paths);
        paths.record_path[sizeof paths.record_path - 1] = '\0';
        return QString::fromUtf8(paths.record_path);
    });

    // While the live view is given up for device playback, clearing the
    // stored play status stops at once.
    PlayStatusKeeper::setSuspendedCheck(
            [] { return g_mainWindow && g_mainWindow->isLiveStoppedForPlayback(); });

    DeviceListMenuHooks hooks;
    hooks.playbackAddGroup = [](const DeviceGroup &group) {
        char name[sizeof group.name + 1] = {};
        std::memcpy(name, group.name, sizeof group.name);
        Global::instance()->addGroup(name);
    };
    hooks.playbackDeleteGroup = [](const QString &name) {
        Global::instance()->deleteGroup(name.toUtf8().constData());
    };
    hooks.returnDevicesToSearchList = [](const DeviceConfig *devices, int count) {
        CDeviceManagement *page = g_mainWindow ? g_mainWindow->deviceManagementPage() : nullptr;
        if (!page || !devices || count <= 0)
            return;
        // The page takes writable records; the menu's copies are const.
        std::vector<DeviceConfig> copies(devices, devices + count);
        page->returnDevicesToSearchList(copies.data(), count);
    };
    hooks.mainWindow = [] { return static_cast<QObject *>(g_mainWindow); };
    setDeviceListMenuHooks(hooks);
}

void MainWindow::installLiveStreams()
{
    LiveStreamManager *manager = g_clientCore ? g_clientCore->liveStreamManager() : nullptr;
    if (!manager)
        return;
    if (!m_liveStreams)
        m_liveStreams = std::make_unique<LiveStreamsAdapter>();
    m_liveStreams->setManager(manager);
    setLiveStreams(m_liveStreams.get());
    connect(manager,
            &LiveStreamManager::recordStateChanged,
            this,
            &MainWindow::onRecordStateChanged,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void MainWindow::onRecordStateChanged(LiveDevice *device)
{
    // Records are valid while the client core exists.
    if (!m_closing && g_clientCore && m_liveViewPage && device)
        m_liveViewPage->updateDeviceItem(device);
}

void MainWindow::installRecordEngine()
{
    if (!g_clientCore)
        return;
    // The engine's threads post; the strategy page hears of it on this
    // thread (the device list hears of record-state changes through
    // installLiveStreams).
    if (RecordManager *engine = g_clientCore->recordManager())
        connect(engine,
                &RecordManager::recordScheduleToStop,
                this,
                &MainWindow::recordScheduleToStop,
                Qt::QueuedConnection);
}

void MainWindow::openDatabaseAndLoadSettings()
{
    QByteArray path = (g_appDir + QStringLiteral("/Korvane.db")).toUtf8();
    if (path.size() > 259)
        writeLog(0, "database path longer than 259 bytes");
    // A first start gets a database key of its own, not the built-in one.
    if (!StoreSettings::prepareDatabaseKey(QString::fromUtf8(path)))
        writeLog(0, "no database key of this installation could be kept: the built-in key is used");
    // A failed open is not examined: every later store call fails and the
    // settings count as not loaded.
    cms_db_open(path.constData(), 1);
    std::memset(&m_settings, 0, sizeof m_settings);
    m_settingsResult = cms_db_loadSysConfig("admin", &m_settings);
}

void MainWindow::loadTranslator()
{
    QString file;
    QString qtFile; // Qt's own texts: standard buttons, input and folder dialogs
    if (m_settingsResult != 0) {
        file = g_appDir + QStringLiteral("/korvane_zh.qm");
        qtFile = QStringLiteral("qtbase_zh_CN");
    } else {
        switch (m_settings.language) {
        case 0:
            file = g_appDir + QStringLiteral("/korvane_zh.qm");
            qtFile = QStringLiteral("qtbase_zh_CN");
            break;
        case 1:
            // The program's own English texts, with the English words of
            // the few sources that are misspelt or written in Chinese.
            file = g_appDir + QStringLiteral("/korvane_en.qm");
            break;
        case 2:
            file = g_appDir + QStringLiteral("/korvane_turkey.qm");
            qtFile = QStringLiteral("qtbase_tr");
            break;
        default:
            return;
        }
    }
    if (!file.isEmpty())
        m_translator.load(file);
    if (!qtFile.isEmpty()) {
        // The program folder first, then Qt's own translations folder.
        if (!m_qtTranslator.load(qtFile, g_appDir)
            && !m_qtTranslator.load(qtFile, QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
            writeLog(1, "no translation of Qt's own texts (%s.qm)", qtFile.toLatin1().constData());
        QCoreApplication::installTranslator(&m_qtTranslator);
    }
    QCoreApplication::installTranslator(&m_translator);
}

void MainWindow::setupFrame()
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    if (m_settingsResult == 0 && m_settings.screen_num == 1)
        setWindowTopMost(this, true);
    setMouseTracking(true);
    m_leftPressed = false;
    m_resizeRegion = RegionInside;
}

int MainWindow::pageCount() const
{
    return m_loginType == LoginType::Platform ? kPlatformPageCount : kLocalPageCount;
}

QWidget *MainWindow::page(int index) const
{
    return index >= 0 && index < kMaxPages ? m_pages[index] : nullptr;
}

ToolPage *MainWindow::tab(int index) const
{
    return index >= 0 && index < kMaxPages ? m_tabs[index] : nullptr;
}

void MainWindow::applyStyleSheet()
{
    QFile css(g_appDir + QStringLiteral("/replay.css"));
    QString styleSheet;
    if (css.open(QIODevice::ReadOnly)) {
        QByteArray bytes = css.readAll();
        const int zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        styleSheet = QString::fromUtf8(bytes);
    }
    setStyleSheet(styleSheet);
}

void MainWindow::initWindow(LoginType loginType)
{
    setGeometry(0, 0, m_desktopWidth, m_desktopHeight);
    m_loginType = loginType;
    installLiveStreams();
    installRecordEngine();
    if (loginType == LoginType::Platform) {
        createPlatformPages();
    } else {
        createLocalPages();
        m_firstRunTimer = startTimer(300, Qt::CoarseTimer);
    }
    m_maximised = true;
    layoutTitleButtons();
    updateToolPages();
    showCurrentPage();
    QDir::setCurrent(g_appDir);
}

void MainWindow::createTabs(int count)
{
    for (int i = 0; i < count; ++i) {
        if (m_tabs[i])
            continue;
        m_tabs[i] = new ToolPage(i, this);
        m_tabs[i]->setGeometry(230 + 145 * i, 0, 145, 80);
        m_tabs[i]->layoutLabels();
        m_tabs[i]->setAutoFillBackground(true);
        m_tabs[i]->hide();
    }
    m_currentPage = 0;
}

namespace {
template<class Page> Page *addPage(QWidget **slot, Page **member, QWidget *parent)
{
    if (!*slot) {
        *member = new Page(parent);
        *slot = *member;
        (*slot)->hide();
    }
    return *member;
}
} // namespace

void MainWindow::createLocalPages()
{
    // The playback pages start the playback tasks and take the folders.
    Global::instance()->resetSettings();
    // The local playback window makes the style sheet the application's as
    // well, which polishes anew every widget polished before and, were this
    // window's own sheet set already, every widget this window holds (a tab
    // then takes its default background back when first shown). So that
    // window comes first, then this window's sheet, then the tabs and the
    // other pages: each widget they bring is polished once, with the sheet,
    // when first shown.
    addPage(&m_pages[2], &m_localPlaybackPage, this);
    applyStyleSheet();
    createTabs(kLocalPageCount);
    addPage(&m_pages[3], &m_devicePlaybackPage, this);
    addPage(&m_pages[0], &m_liveViewPage, this);
    addPage(&m_pages[1], &m_deviceManagementPage, this);
    // The engine's give-up reaches this window queued (installRecordEngine),
    // and from here the page, queued too: whoever emits the window's signal,
    // the page hears of it on this thread, outside the emitter's stack.
    if (addPage(&m_pages[4], &m_recordSchedulePage, this))
        connect(this,
                &MainWindow::recordScheduleToStop,
                m_recordSchedulePage,
                &RecordSchedule::onRecordScheduleToStop,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    addPage(&m_pages[5], &m_settingsPage, this);
}

void MainWindow::createPlatformPages()
{
    // Before the tabs and pages: each widget is polished once, with the
    // sheet, when first shown.
    applyStyleSheet();
    createTabs(kPlatformPageCount);
    addPage(&m_pages[0], &m_liveViewPage, this);
    Global::instance()->resetSettings();
    addPage(&m_pages[1], &m_devicePlaybackPage, this);
    addPage(&m_pages[2], &m_settingsPage, this);
}

void MainWindow::layoutTitleButtons()
{
    const int w = width();
    const int h = height();
    ui->m_lblImage->setGeometry(0, 0, 230, 80);
    ui->m_btnClose->setGeometry(w - 17, 2, 15, 15);
    ui->m_btnMax->setGeometry(w - 37, 2, 15, 15);
    ui->m_btnMin->setGeometry(w - 57, 2, 15, 15);
    ui->m_btnMenu->setGeometry(w - 77, 2, 15, 15);
    for (QWidget *page : m_pages) {
        if (!page)
            continue;
        if (m_maximised)
            page->setGeometry(1, 82, w - 2, h - 82);
        else
            page->setGeometry(1, 82, w - 7, h - 87);
    }
    if (m_liveViewPage)
        m_liveViewPage->layoutWidgets();
    if (m_deviceManagementPage)
        m_deviceManagementPage->layoutPage();
    if (m_settingsPage)
        m_settingsPage->layoutPages();
    if (m_recordSchedulePage)
        m_recordSchedulePage->layoutWidgets();
}

void MainWindow::updateToolPages()
{
    for (int i = 0; i < pageCount(); ++i) {
        if (!m_tabs[i])
            continue;
        if (i == m_currentPage) {
            m_tabs[i]->setSelected(true);
        } else {
            m_tabs[i]->setSelected(false);
            QPalette pal = m_tabs[i]->palette();
            QColor grey(233, 233, 233);
            grey.setAlpha(0);
            pal.setColor(QPalette::All, QPalette::Window, grey);
            m_tabs[i]->setPalette(pal);
        }
        m_tabs[i]->show();
    }
}

void MainWindow::showCurrentPage()
{
    for (int i = 0; i < pageCount(); ++i) {
        QWidget *page = m_pages[i];
        if (!page)
            continue;
        if (i == m_currentPage) {
            page->show();
            if (page == m_liveViewPage && m_liveViewPage->videoWidget())
                m_liveViewPage->videoWidget()->repaintCells();
            page->setFocus(Qt::OtherFocusReason);
        } else {
            page->hide();
        }
    }
}

void MainWindow::switchToolPage(int page)
{
    if (page < 0 || page >= pageCount())
        return;
    auto stopLocal = [this] {
        if (m_localPlaybackPage)
            m_localPlaybackPage->stopAllReplay();
    };
    auto stopDevice = [this] {
        if (m_devicePlaybackPage)
            m_devicePlaybackPage->stopAllReplay();
    };
    if (m_loginType != LoginType::Platform) {
        if (page == 0) {
            stopLocal();
            stopDevice();
        } else if (page == 2) {
            stopDevice();
        } else if (page == 3) {
            stopLocal();
        }
    } else if (page == 0) {
        stopLocal();
        stopDevice();
        if (m_liveStoppedForPlayback) {
            hubServices()->restorePlayStatus(1);
            m_liveStoppedForPlayback = false;
        }
    }
    m_currentPage = page;
    updateToolPages();
    showCurrentPage();
}

void MainWindow::prepareDevicePlayback()
{
    // Live view gives its streams up for the device playback (which has
    // claimed the platform's stream data).
    if (m_localPlaybackPage)
        m_localPlaybackPage->stopAllReplay();
    if (m_liveViewPage) {
        m_liveStoppedForPlayback = true;
        m_liveViewPage->stopAllVideo();
    }
}

void MainWindow::restoreRecentPlay()
{
    if (m_loginType == LoginType::Platform && !m_liveStoppedForPlayback)
        hubServices()->restorePlayStatus(0);
}

void MainWindow::copyPathConfig(PathConfig *out) const
{
    if (m_settingsPage)
        m_settingsPage->copyPathConfig(out);
}

void MainWindow::openRemoteConfig(int loginHandle)
{
    // A reply 300 that arrives while a dialog runs (its event loop handles
    // our events) must not delete the running dialog: it is ignored.
    if (m_remoteConfigRunning)
        return;
    if (m_remoteConfig) {
        // Its replies end now, not when it is gone.
        replyroute::release(m_remoteConfig);
        m_remoteConfig->deleteLater();
        m_remoteConfig = nullptr;
    }
    RemoteConfigDialog *dialog = hubServices()->createRemoteConfig(this, loginHandle);
    if (!dialog) {
        writeLog(3, "no remote configuration dialog for handle %d", loginHandle);
        // Said, not swallowed: the menu entry was chosen.
        auto *box = new QMessageBox(QMessageBox::Information,
                                    g_appTitle,
                                    tr("Remote settings are not available for this device."),
                                    QMessageBox::Ok,
                                    this);
        box->setObjectName(QStringLiteral("remoteSettingUnavailable"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    m_remoteConfig = dialog;
    dialog->hide();
    int screenWidth = 0;
    int screenHeight = 0;
    getScreenSize(&screenWidth, &screenHeight);
    if (screenWidth < 1920)
        dialog->setGeometry(
                m_desktopWidth / 6, 100, (4 * m_desktopWidth) / 6, m_desktopHeight - 200);
    else
        dialog->setGeometry((screenWidth - 1024) / 2, (screenHeight - 800) / 2, 1024, 720);
    dialog->initDevice(loginHandle);
    m_remoteConfigRunning = true;
    dialog->exec();
    m_remoteConfigRunning = false;
    // Passwords and keys of the camera leave the cache with the dialog.
    RemoteConfigData::instance()->clearSecrets();
}
