#include "shell/MainWindow.h"

#include "platform/TopMost.h"
#include "shell/Globals.h"
#include "shell/PlaceholderPage.h"
#include "shell/PushButtonStyle.h"
#include "shell/ToolPage.h"
#include "ui_MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QMenu>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::MainWindowClass>())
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

    setPushButtonStyle(ui->m_btnClose, SkinMainWindow, QStringLiteral("mw_close.png"),
                       QStringLiteral("mw_closeA.png"), QStringLiteral("mw_closA.png"));
    setPushButtonStyle(ui->m_btnMax, SkinMainWindow, QStringLiteral("mw_maxsize.png"),
                       QStringLiteral("mw_maxsizeA.png"), QStringLiteral("mw_maxsizeA.png"));
    setPushButtonStyle(ui->m_btnMin, SkinMainWindow, QStringLiteral("mw_minsize.png"),
                       QStringLiteral("mw_minsizeA.png"), QStringLiteral("mw_minsizeA.png"));

    const QString skin = skinFolder(SkinMainWindow);
    ui->m_btnMenu->setIcon(QIcon(skin + QStringLiteral("mw_user.png")));
    ui->m_lblImage->setPixmap(QPixmap(skin + QStringLiteral("login_logo.png")));

    openDatabaseAndLoadSettings();
    loadTranslator();
    createMenu();
    setupFrame();

    QRect available;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry();
    m_desktopWidth = available.width();
    m_desktopHeight = available.height();

    if (m_settingsResult == 0) {
        g_autoRun = m_settings.autoRun != 0;
        m_actBootAutomatic->setChecked(g_autoRun);
    }
    m_watchdogTimer = startTimer(60000, Qt::CoarseTimer);
}

MainWindow::~MainWindow()
{
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

void MainWindow::openDatabaseAndLoadSettings()
{
    // The local store opens "<program folder>/Korvane.db" and reads the
    // settings row of "admin" here once it is part of the build.
    m_settingsResult = -1;
}

void MainWindow::loadTranslator()
{
    QString file;
    if (m_settingsResult != 0) {
        file = g_appDir + QStringLiteral("/korvane_zh.qm");
    } else {
        switch (m_settings.language) {
        case 0:
            file = g_appDir + QStringLiteral("/korvane_zh.qm");
            break;
        case 1:
            break; // the program's own English texts
        case 2:
            file = g_appDir + QStringLiteral("/korvane_turkey.qm");
            break;
        default:
            return;
        }
    }
    if (!file.isEmpty())
        m_translator.load(file);
    QCoreApplication::installTranslator(&m_translator);
}

void MainWindow::setupFrame()
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    if (m_settingsResult == 0 && m_settings.screenNum == 1)
        setWindowTopMost(this, true);
    setMouseTracking(true);
    m_leftPressed = false;
    m_resizeRegion = RegionInside;
}

int MainWindow::pageCount() const
{
    return m_loginType == 1 ? kPlatformPageCount : kLocalPageCount;
}

QWidget *MainWindow::page(int index) const
{
    return index >= 0 && index < kMaxPages ? m_pages[index] : nullptr;
}

ToolPage *MainWindow::tab(int index) const
{
    return index >= 0 && index < kMaxPages ? m_tabs[index] : nullptr;
}

void MainWindow::initWindow(int loginType)
{
    setGeometry(0, 0, m_desktopWidth, m_desktopHeight);
    m_loginType = loginType;
    if (loginType == 1) {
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

QWidget *MainWindow::createPage(int index, const QString &title)
{
    if (!m_pages[index]) {
        m_pages[index] = new PlaceholderPage(title, this);
        m_pages[index]->hide();
    }
    return m_pages[index];
}

void MainWindow::createLocalPages()
{
    createTabs(kLocalPageCount);
    // The tool pages of live view, device management, playback, record
    // strategies and client settings take these places as they are built.
    createPage(2, tr("Local Video Playback"));
    createPage(3, tr("Device Video Playback"));
    createPage(0, tr("Main View"));
    createPage(1, tr("Device Manage"));
    createPage(4, tr("Record Schedule"));
    createPage(5, tr("Sys.Setting"));
}

void MainWindow::createPlatformPages()
{
    createTabs(kPlatformPageCount);
    createPage(0, tr("Main View"));
    createPage(1, tr("Device Video Playback"));
    createPage(2, tr("Sys.Setting"));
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
    // Stopping local and device replays on a page change belongs to the
    // playback pages; they hook in here when they exist.
    m_currentPage = page;
    updateToolPages();
    showCurrentPage();
}

void MainWindow::prepareDevicePlayback()
{
    // The device playback side takes the platform stream callback here; live
    // view is stopped for it.
    if (m_pages[0])
        m_liveStoppedForPlayback = true;
}

void MainWindow::restoreRecentPlay()
{
    // Under platform log-in the live view restores what was playing; the
    // live-view page does that once it exists.
}
