// The client's one top-level window: frameless, with its own title band (logo,
// tool-page tabs, menu / minimise / maximise / close buttons) and one tool page
// below it. It owns the menu (start with the system, lock screen, change user,
// about), moves and resizes itself by mouse, runs the one-shot timers of the
// start phase and receives the client's KorvaneEvents. GUI thread only.
//
// Implementation split by topic: MainWindow.cpp (construction, pages, layout),
// MainWindow_Mouse.cpp (moving and resizing), MainWindow_Menu.cpp (menu,
// title buttons), MainWindow_Events.cpp (timers and events).
#pragma once

#include <QMainWindow>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QTranslator>
#include <memory>

namespace Ui {
class MainWindowClass;
}
class QMenu;
class QAction;
class ToolPage;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum { kMaxPages = 6, kLocalPageCount = 6, kPlatformPageCount = 3 };
    enum ResizeRegion {
        RegionTop = 0,
        RegionBottom = 1,
        RegionLeft = 2,
        RegionRight = 3,
        RegionTopLeft = 4,
        RegionBottomLeft = 5,
        RegionBottomRight = 6,
        RegionTopRight = 7,
        RegionInside = 8,
    };

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void initWindow(int loginType);
    void restoreRecentPlay();
    void loadTranslator();
    void switchToolPage(int page);
    void prepareDevicePlayback();

    // Border region of a global point for a window spanning topLeft..bottomRight
    // (both pixels inclusive); bands are 3 pixels wide.
    static int resizeRegionAt(const QPoint &topLeft, const QPoint &bottomRight, const QPoint &p);
    // The rectangle a drag of region to g makes of (topLeft..bottomRight).
    static QRect resizedRect(int region, const QPoint &topLeft, const QPoint &bottomRight,
                             const QPoint &g, const QSize &minimumSize);
    // Whether a dragged rectangle may become the geometry on a desktop of that size.
    static bool acceptableResize(const QRect &rect, const QSize &desktop);

    // Read-only views for the client's other parts and tests.
    int currentPage() const { return m_currentPage; }
    int loginType() const { return m_loginType; }
    int pageCount() const;
    bool isMaximised() const { return m_maximised; }
    bool isClosing() const { return m_closing; }
    QWidget *page(int index) const;
    ToolPage *tab(int index) const;
    QMenu *menu() const { return m_menu; }
    QAction *bootAutomaticAction() const { return m_actBootAutomatic; }
    QMutex *deviceListMutex() { return &m_mutex; }

signals:
    void recordScheduleToStop(QString schName, int reason);

protected:
    void timerEvent(QTimerEvent *event) override;
    void customEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onBtnCloseClicked();
    void onBtnMaxClicked();
    void onBtnMinClicked();
    void onBtnMenuClicked();
    void onActBootAutomatic();
    void onActLockScreen();
    void onActChangeUser();
    void onActAbout();

private:
    // The settings the shell reads from the client's settings row of user "admin".
    struct ShellSettings
    {
        int language = 0;  // 0 Chinese, 1 English, 2 Turkish
        int autoRun = 0;   // start with the system
        int screenNum = 0; // 1: the live view was full screen at the last save
    };

    // Opens the local database (created when missing) and loads the settings
    // row of "admin" into m_settings; m_settingsResult 0 when loaded. The
    // store plugs in here; without it the settings count as not loaded.
    void openDatabaseAndLoadSettings();

    void createMenu();
    void setupFrame();
    void createTabs(int count);
    void createLocalPages();
    void createPlatformPages();
    QWidget *createPage(int index, const QString &title);
    void layoutTitleButtons();
    void updateToolPages();
    void showCurrentPage();
    void updateResizeRegion(const QPoint &globalPos);
    void onRestoreTimer();

    std::unique_ptr<Ui::MainWindowClass> ui;
    ToolPage *m_tabs[kMaxPages] = {};
    QWidget *m_pages[kMaxPages] = {};
    bool m_closing = false;
    bool m_leftPressed = false;
    QPoint m_dragOffset;
    int m_resizeRegion = RegionInside;
    QTranslator m_translator;
    QMutex m_mutex; // held while device-list change events are handled
    int m_currentPage = 0;
    int m_desktopWidth = 0;
    int m_desktopHeight = 0;
    bool m_maximised = false;
    bool m_remoteConfigOpen = false;
    QMenu *m_menu = nullptr;
    QAction *m_actBootAutomatic = nullptr;
    QAction *m_actLockScreen = nullptr;
    QAction *m_actChangeUser = nullptr;
    QAction *m_actAbout = nullptr;
    int m_firstRunTimer = 0;
    int m_loginType = 0;
    int m_restoreTimer = 0;
    int m_defaultGroupTimer = 0;
    bool m_liveStoppedForPlayback = false;
    ShellSettings m_settings;
    int m_settingsResult = -1;
    int m_watchdogTimer = 0;
};
