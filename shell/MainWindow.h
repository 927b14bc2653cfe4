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

#include "common/Globals.h"
#include "common/RemoteConfigDialog.h"
#include "devmgmt/SearchResultRow.h"
#include "shell/ChunkLoop.h"
#include "store/StoreRows.h"

#include <QList>
#include <QMainWindow>
#include <QMutex>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <deque>
#include <memory>

class TiXmlElement;
struct ZK_PlatformClosed;

namespace Ui {
class MainWindowClass;
}
class QMenu;
class QAction;
class QTimer;
class ToolPage;
class CDeviceManagement;
class CDeviceVideoPlayback;
class CLocalVideoPlayback;
class CSystemConfig;
class RecordSchedule;
class MainView;
class LiveStreamsAdapter;

class WindowProbeResponder;
struct AddedDevice;
struct DeviceConfig;
struct LiveDevice;
struct DeviceStatusRecord;
struct DeviceMessageRecord;
struct PlatformMessageRecord;
struct PathConfig;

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

    void initWindow(LoginType loginType);
    void restoreRecentPlay();
    void loadTranslator();
    void switchToolPage(int page);
    void prepareDevicePlayback();
    void openRemoteConfig(int loginHandle);
    void copyPathConfig(PathConfig *out) const;

    // Event hub (library traffic).
    int onDeviceStatusEvent(DeviceStatusRecord *record);
    int onDeviceInfoEvent(DeviceMessageRecord *record);
    int onDeviceXmlEvent(PlatformMessageRecord *record);
    void openRemoteConfigForDevice(DeviceMessageRecord *record);
    int applyCapabilityText(DeviceMessageRecord *record);
    int addRecorderChannels(LiveDevice *device);
    void syncDeviceViews(LiveDevice *device);

    // Device-list changes.
    // Devices of the add event: a device by address the database refused
    // (negative storeResult) is left out. The plain form adds stored ones.
    int onDevicesAdded(const AddedDevice *array, int count);
    int onDevicesAdded(const DeviceConfig *array, int count);
    int onDevicesDeleted(DeviceConfig *array, int count);
    int onDeviceEdited(DeviceConfig *array, int count);
    int saveDevicesToDb(const DeviceConfig *array, int count);
    // The handlers above walk arrays of copies; registry records are never
    // passed as an array.
    int onDevicesAdded(LiveDevice *array, int count) = delete;
    int onDevicesDeleted(LiveDevice *array, int count) = delete;
    int onDeviceEdited(LiveDevice *array, int count) = delete;
    int updateChannelStates(LiveDevice *recorder);
    // The list is read at once; its devices are finished a chunk of at most
    // kPlatformIntakeChannels channels at a time from the event loop (a list
    // that fits one chunk at once), and the steps after the list follow its
    // last device. The platform's on-line notices go to the registry as they
    // come: it keeps the state of an identifier not listed yet for the record
    // made later.
    void loadDeviceListXml(PlatformMessageRecord *record);
    static constexpr int kPlatformIntakeChannels = 512;
    LiveDevice *addDeviceFromXml(TiXmlElement *element);
    // Lists the list's entry (taking it over) in the registry, unless a
    // record of it is listed already (a list sent again), makes a platform
    // recorder's channels, and announces the registry's record.
    void finishPlatformDevice(LiveDevice *device, int channelCount);

    // First-run search. Stored devices are logged in and announced a chunk
    // at a time from the event loop, in key order; the restore timer starts
    // after the last one.
    void firstRunSearch();
    static constexpr int kStoredLoginChunk = 32;
    int collectSearchedDevices(DeviceConfig **array, int *count);

    // Shutdown and change of user.
    void cleanup();
    void logoutAllDevices();

    // Border region of a global point for a window spanning topLeft..bottomRight
    // (both pixels inclusive); bands are 3 pixels wide.
    static int resizeRegionAt(const QPoint &topLeft, const QPoint &bottomRight, const QPoint &p);
    // The rectangle a drag of region to g makes of (topLeft..bottomRight).
    static QRect resizedRect(int region,
                             const QPoint &topLeft,
                             const QPoint &bottomRight,
                             const QPoint &g,
                             const QSize &minimumSize);
    // Whether a dragged rectangle may become the geometry on a desktop of that size.
    static bool acceptableResize(const QRect &rect, const QSize &desktop);

    // Read-only views for the client's other parts and tests.
    int currentPage() const { return m_currentPage; }
    LoginType loginType() const { return m_loginType; }
    int pageCount() const;
    bool isMaximised() const { return m_maximised; }
    bool isClosing() const { return m_closing; }
    QWidget *page(int index) const;
    ToolPage *tab(int index) const;
    QMenu *menu() const { return m_menu; }
    QAction *bootAutomaticAction() const { return m_actBootAutomatic; }
    QMutex *deviceListMutex() { return &m_mutex; }
    int settingsResult() const { return m_settingsResult; }
    const SysConfigRecord &settings() const { return m_settings; }
    const QTranslator &translator() const { return m_translator; }
    // Qt's own texts (standard buttons, the folder dialog) in the same language.
    const QTranslator &qtTranslator() const { return m_qtTranslator; }
    MainView *liveViewPage() const { return m_liveViewPage; }
    CDeviceManagement *deviceManagementPage() const { return m_deviceManagementPage; }
    CSystemConfig *settingsPage() const { return m_settingsPage; }
    RecordSchedule *recordSchedulePage() const { return m_recordSchedulePage; }
    CDeviceVideoPlayback *devicePlaybackPage() const { return m_devicePlaybackPage; }
    CLocalVideoPlayback *localPlaybackPage() const { return m_localPlaybackPage; }
    RemoteConfigDialog *remoteConfig() const { return m_remoteConfig; }
    bool isRemoteConfigRunning() const { return m_remoteConfigRunning; }
    const QList<SearchResultRow> &otherSubnetDevices() const { return m_otherSubnetDevices; }
    const QString &pendingPlatformDeviceList() const { return m_platformDeviceList; }
    bool isFirstRunTimerActive() const { return m_firstRunTimer != 0; }
    bool isRestoreTimerActive() const { return m_restoreTimer != 0; }
    // Stored devices are still being logged in (see firstRunSearch).
    bool isStoredLoginRunning() const { return !m_storedLoginQueue.isEmpty(); }
    // Devices of a platform list are still being taken in (loadDeviceListXml).
    bool isPlatformIntakeRunning() const { return !m_platformIntake.empty(); }
    bool isDefaultGroupTimerActive() const { return m_defaultGroupTimer != 0; }
    // The live view gave its streams up for device playback (platform log-in).
    bool isLiveStoppedForPlayback() const { return m_liveStoppedForPlayback; }
    // Recordings the operator started by hand that run now: live streams
    // saved to a file, played streams saved in device playback.
    int handRecordingCount() const;

signals:
    void recordScheduleToStop(QString schName, int reason);

protected:
    void timerEvent(QTimerEvent *event) override;
    void customEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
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
    // Opens the local database (created when missing) and loads the settings
    // row of "admin" into m_settings; m_settingsResult 0 when loaded. The
    // store plugs in here; without it the settings count as not loaded.
    void openDatabaseAndLoadSettings();

    void createMenu();
    void setupFrame();
    // The process-wide links of the other parts to this window and the
    // playback side: the library callbacks' relay, the live view's folders,
    // play-status suspension and device-list menu hooks.
    void installClientHooks();
    // The client core's live stream manager for the live view's cells; none
    // before log-in.
    void installLiveStreams();
    // The record engine attached to or left a device's stream: its list
    // entry shows it (queued here from the engine's threads).
    void onRecordStateChanged(LiveDevice *device);
    // The record engine's give-up signal, queued to this thread.
    void installRecordEngine();
    // The window's style sheet, replay.css of the program folder (none when
    // it cannot be read); set before the pages it is to reach.
    void applyStyleSheet();
    void createTabs(int count);
    void createLocalPages();
    void createPlatformPages();
    void layoutTitleButtons();
    void updateToolPages();
    void showCurrentPage();
    void updateResizeRegion(const QPoint &globalPos);
    void onRestoreTimer();
    // The loop that logs m_storedLoginQueue in (made at its first use); after
    // the last, the restore timer.
    ChunkLoop &storedLogins();
    void loginStoredDevice(const QString &key);
    void onDefaultGroupTimer();
    void handleVersionReply(DeviceMessageRecord *record, bool *passOn);
    void handleSerialReply(DeviceMessageRecord *record, const char *root, bool *passOn);
    void handleCapabilityReply(DeviceMessageRecord *record, bool *passOn);
    // Reply 300: parsed into the configuration cache and the dialog opened,
    // unless the device refused (a message says so) or a dialog runs (only
    // its own camera's reply refreshes the cache then).
    void handleNetworkConfigReply(DeviceMessageRecord *record);
    void setDeviceOnline(const char *cloudId, bool online);
    // A device of the add event or of the platform's list, made in the
    // registry, shown in the tree and logged in (not announced yet): null
    // when the database refused it or its address is listed already.
    LiveDevice *listAddedDevice(const DeviceConfig &source, int dbId);
    // The platform connection ended by itself: the operator is told once (a
    // box that stays while it is open), naming a list too large to receive.
    void tellPlatformClosed(const ZK_PlatformClosed &closed);
    // One step of taking in the platform's lists: a device with its channel
    // count, or (no device) the steps after a whole list.
    struct PlatformIntakeStep
    {
        std::unique_ptr<LiveDevice> device;
        int channelCount = 0;
    };
    // The loop that takes m_platformIntake in (made at its first use).
    ChunkLoop &platformIntake();
    void takeInPlatformStep();
    void finishPlatformList();

    std::unique_ptr<Ui::MainWindowClass> ui;
    ToolPage *m_tabs[kMaxPages] = {};
    QWidget *m_pages[kMaxPages] = {};
    bool m_closing = false;
    bool m_leftPressed = false;
    QPoint m_dragOffset;
    int m_resizeRegion = RegionInside;
    QTranslator m_translator;
    QTranslator m_qtTranslator;
    QMutex m_mutex; // held while device-list change events are handled
    int m_currentPage = 0;
    int m_desktopWidth = 0;
    int m_desktopHeight = 0;
    bool m_maximised = false;
    QMenu *m_menu = nullptr;
    QAction *m_actBootAutomatic = nullptr;
    QAction *m_actLockScreen = nullptr;
    QAction *m_actChangeUser = nullptr;
    QAction *m_actAbout = nullptr;
    int m_firstRunTimer = 0;
    LoginType m_loginType = LoginType::Local;
    int m_restoreTimer = 0;
    int m_defaultGroupTimer = 0;
    bool m_liveStoppedForPlayback = false;
    SysConfigRecord m_settings{};
    int m_settingsResult = -1;
    int m_watchdogTimer = 0;

    CDeviceManagement *m_deviceManagementPage = nullptr;  // child
    CLocalVideoPlayback *m_localPlaybackPage = nullptr;   // child
    CDeviceVideoPlayback *m_devicePlaybackPage = nullptr; // child
    CSystemConfig *m_settingsPage = nullptr;              // child
    RecordSchedule *m_recordSchedulePage = nullptr;       // child
    MainView *m_liveViewPage = nullptr;                   // child
    // The cells' view of the client core's live stream manager, installed
    // with setLiveStreams from initWindow until cleanup.
    std::unique_ptr<LiveStreamsAdapter> m_liveStreams;
    // The remote configuration dialog last opened; replaced by the next.
    QPointer<RemoteConfigDialog> m_remoteConfig;
    // A remote configuration dialog runs modally right now (a further reply
    // 300 is then ignored rather than replacing the running dialog).
    bool m_remoteConfigRunning = false;
    QList<SearchResultRow> m_otherSubnetDevices;
    // Registry keys of the stored devices still to be logged in, in order.
    QStringList m_storedLoginQueue;
    std::unique_ptr<ChunkLoop> m_storedLogins;
    QString m_platformDeviceList;
    std::deque<PlatformIntakeStep> m_platformIntake; // in the order they came
    std::unique_ptr<ChunkLoop> m_platformIntakeLoop;
    WindowProbeResponder *m_probeResponder = nullptr; // child
};

// Set by MainWindow's constructor, receiver of KorvaneEvents. GUI thread only.
extern MainWindow *g_mainWindow;
