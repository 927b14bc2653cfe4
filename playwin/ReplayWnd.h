// What the two playback windows (local recordings and device recordings)
// share: the widget tree (calendar, filter, device tree, cells, button bar,
// time line, hidden query panel), the registration with the playback
// registry, the repaint timer, choosing a device and its cell, the day and
// month queries and the day results up to the start of playing. The two
// windows differ in their device list, their queries and the task events
// they receive (LocalVideoReplayWnd, RecordWnd).
//
// GUI thread only.
#pragma once

#include "playback/ArchiveRecord.h"
#include "playback/PlaybackWindow.h"
#include "playback/PlayerDevice.h"

#include <QDate>
#include <QDateTime>
#include <QModelIndex>
#include <QPoint>

#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class DeviceTree;
class MyCalendar;
class QComboBox;
class QLabel;
class QMouseEvent;
class QNvrWebMessageBox;
class QPushButton;
class QToolBox;
class KorvaneEvent;
class TimeLine;
class VideoWidget;
class VideoWnd;

class ReplayWnd : public PlaybackWindow
{
    Q_OBJECT

public:
    ~ReplayWnd() override;

    // Called by its page: when the operator leaves the page, at shutdown and
    // on a change of user.
    virtual void stopAllReplay();
    // At shutdown, after stopAllReplay: the timer stops, the engine shuts
    // down and the window leaves the registry.
    virtual void cleanup();
    void removeDevice(PlayerDevicePtr dev) override;
    void replayRestartFailed(PlayerDevicePtr device) override;

    // Read access for the pages and the tests.
    DeviceTree *deviceTree() const { return m_deviceTree; }
    MyCalendar *calendar() const { return m_calendar; }
    TimeLine *timeLine() const { return m_timeLine; }
    VideoWnd *videoWnd() const { return m_videoWnd; }
    QNvrWebMessageBox *messageBox() const { return m_msgBox; }
    int currentCell() const { return m_currentCell; }
    PlayerDevicePtr currentDevice() const { return m_currentDevice; }
    PlayerDevicePtr selectedDevice() const { return m_selectedDevice; }
    PlayerDevicePtr cellDevice(int cell) const;
    int repaintTimerId() const { return m_repaintTimerId; }
    int64_t seekTime() const { return m_seekTime; }

    // The last call that starts playing: cell, record, time (ms since 1970).
    struct StartCall
    {
        int cell = -1;
        ArchiveRecordPtr record;
        int64_t time = 0;
        int count = 0;
    };
    const StartCall &lastStart() const { return m_lastStart; }

    // Runs before a device is chosen in the device window under platform
    // log-in (the main window hands the platform's streams to playback).
    static void setPrepareDevicePlayback(std::function<void()> prepare);

    // The window's device list (local or device playback).
    virtual PlayerDevicePtr findDevice(const std::string &id) const = 0;

    // The pause of a local file's restart and the download waits (on the
    // GUI thread); tests put a fake clock here.
    static void setRestartSleep(std::function<void(int ms)> sleep);
    // Tests: receives the window's modal box, menu or file dialog instead of
    // running it.
    static void setModalHook(std::function<void(QWidget *)> hook);

    // Playing states of a device (PlayerDevice::playState).
    enum {
        PLAY_STATE_IDLE = -1,
        PLAY_STATE_PLAYING = 0,
        PLAY_STATE_PAUSED = 1,
        PLAY_STATE_STOPPED = 7
    };
    // The speed after one press of fast (2, 4 .. 32, then 0) and of slow (-2 .. -32, then 0).
    static int nextFastSpeed(int speed);
    static int nextSlowSpeed(int speed);
    // A played local file ended: the next record of the day, or paused at the end.
    void onRecordFileEnd(const PlayerDevicePtr &device);
    // The next file of a local replay that went on cannot be played: the
    // same as a start that fails (the hint, the cell stopped and let go).
    void onNextFileFailed(const PlayerDevicePtr &device);

    // Full-screen copy of the cell grid (on) and its end (off): the normal
    // cells get their devices back in the state they are in by then.
    void setFullScreen(bool on);
    VideoWnd *fullScreenWnd() const { return m_fullScreenWnd; }
    // A snapshot of the device's next drawn picture into the snapshot folder.
    void captureCell(const PlayerDevicePtr &device);
    // Writes a captured picture: raw planes for the ".yuv" capture format,
    // else JPEG or BMP by the suffix. false when it cannot be written.
    static bool
    writeSnapshot(const QString &path, int width, int height, const char *data, int size);

signals:
    void updateRenders();
    void devGroupChange();

public slots:
    void showUp();
    void onDeviceItemClicked(QModelIndex index);
    void onConnected();
    void onRenderChecked();
    void onRenderCustomContextMenuRequested(QPoint pos);
    void onRenderMouseDoubleClick();
    void onRenderTimeout(int index);
    void onUpdateSurface();
    void onRenderMousePress(QMouseEvent *e);
    void onRenderFullScreen(bool val);
    void onBtnDeviceFilter(bool);
    void onCalendarSelectionChanged();
    void onLeftBoxCurrentChanged(int index);
    void onTxtFilterChanged(QString text);
    void onCaptured(char *path, int width, int height, char *data, int size);
    void onBtnQueryClicked(bool);
    void onTimeLineRecordSelected(ArchiveRecordPtr record, int index, int64_t time);
    void onBtnPlayClicked(bool checked);
    void onBtnStopClicked(bool);
    void onBtnFrameSkipClicked(bool);
    void onBtnPrevClicked(bool);
    void onBtnNextClicked(bool);
    void onBtnSlowClicked(bool);
    void onBtnFastClicked(bool);
    void onBtnVolumeClicked(bool);
    void onVolumeChanged(int value);
    void onVolumeEnable(bool enable);
    void onUpdatePlayButtons();
    void onBtnCaptureClicked(bool);
    void onBtnFullScreenClicked(bool);
    void onActStop();
    void onActCapture();
    void onActFullMode();
    void onActStandardMode();
    void onOpenDirectory();
    void onCalendarClicked(QDate dt);
    void onCalendarCurrentPageChanged(int year, int month);
    void onCbxSourceIndexChanged(int index);

protected:
    enum Kind { LocalWindow, DeviceWindow };
    ReplayWnd(Kind kind, QWidget *parent);
    // The derived window's constructor calls it last: widgets, connections,
    // registration, timers.
    void initWindow();

    // What differs between the windows.
    virtual void registerWindow(PlaybackWindow *window) = 0;
    virtual void buildBackupPanel(QWidget *) {}
    virtual void queryDay(const PlayerDevicePtr &device) = 0;
    virtual void afterDeviceChosen(const PlayerDevicePtr &) {}
    virtual std::map<std::string, PlayerDevicePtr> deviceList() const = 0;

    void queryRecords();
    void queryMonth(int year, int month);
    // The common steps of every day result, for the target device.
    void applyDayRecords(const PlayerDevicePtr &target);
    // Shows the days of a month when they belong to the current device.
    void
    showMonth(const PlayerDevicePtr &target, const std::string &month, const std::string &days);
    // Plays record in the cell from time; the playing itself is built on top.
    virtual void startCellReplay(int cell, const ArchiveRecordPtr &record, int64_t time);
    void stopCellReplay(const PlayerDevicePtr &device);
    // Starts the device again in its cell at the start of its current record
    // or at time: a device or cloud replay through its restart
    // (PlayerDevice::restartReplay, nothing waits here), a local file by a
    // stop and a start after the restart pause.
    void restartCell(const PlayerDevicePtr &device, int64_t time);
    // Plays the device's current record, the one after the record that
    // ended, from its start: a local replay goes on with its file in the
    // engine's own thread (nothing stops, nothing waits here); anything else
    // restarts the cell.
    void playNextRecord(const PlayerDevicePtr &device);
    // The modal hint of a local file that cannot be played.
    void showLocalPlaybackFailed();
    // Ends a manual recording of the current device (device window).
    virtual int stopManualRecord() { return -1; }
    // After a click made a cell current (the device window's download panel).
    virtual void afterCellChosen(const PlayerDevicePtr &) {}
    static std::function<void(QWidget *)> &modalHook();
    // Blocks the GUI thread for ms (a local file's restart, the download waits).
    static void guiPause(int ms);
    void notifyStatus(const PlayerDevicePtr &device);
    // The time the device plays (ms since 1970), for the cursor and restarts.
    int64_t playingTime(const PlayerDevicePtr &device) const;
    // A cell of this window or of its full-screen copy.
    bool ownsRender(const ReplayRender *render) const;
    std::map<std::string, PlayerDevicePtr> deviceListForCleanup() const;
    QPushButton *button(const char *name) const;
    void enableButtons(std::initializer_list<const char *> names, bool enable);
    void setPlayChecked(bool checked);
    // Where this window's snapshot of the device goes (ends with a separator).
    QString snapshotFolder(const PlayerDevicePtr &device, const QDateTime &now) const;
    void bindCellDevice(int cell, const PlayerDevicePtr &device);
    // The map only: the cell no longer names a device.
    void unbindCell(int cell);
    // The cell plays nothing any more: unbound, its device no longer draws
    // into it, and it shows black without a title (while the full-screen
    // copy is open the normal cell is left to the hand-back).
    void releaseCell(int cell);
    // The end of full screen: the normal cell takes over from the copy's cell
    // (null when the copy did not draw the device) what the device shows.
    void handBackCell(VideoWidget *normal, VideoWidget *full, const PlayerDevicePtr &device);
    int cellOf(const PlayerDevicePtr &device) const;
    void showHint(const QString &title, const QString &message);
    static QString elidedText(QWidget *widget, const QString &text, int width);

    void timerEvent(QTimerEvent *event) override;
    void customEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Task events; the derived windows handle theirs.
    virtual void handleTaskEvent(const KorvaneEvent &event) = 0;

    const Kind m_kind;
    int m_expandTimerId = 0;
    int m_repaintTimerId = 0;
    QToolBox *m_leftBox = nullptr;
    MyCalendar *m_calendar = nullptr;
    QLabel *m_lblCurrentDevice = nullptr;
    QComboBox *m_cbxSource = nullptr;
    QComboBox *m_cbxRecordType = nullptr;
    QComboBox *m_cbxMediaType = nullptr;
    QComboBox *m_cbxStream = nullptr;
    DeviceTree *m_deviceTree = nullptr;
    TimeLine *m_timeLine = nullptr;
    int m_currentCell = 0;
    int64_t m_seekTime = 0;
    std::string m_currentDevId;
    PlayerDevicePtr m_currentDevice;
    PlayerDevicePtr m_selectedDevice;
    PlayerDevicePtr m_menuDevice;
    VideoWnd *m_videoWnd = nullptr;
    QNvrWebMessageBox *m_msgBox = nullptr;
    VideoWnd *m_fullScreenWnd = nullptr;
    bool m_fullScreen = false;
    PlayerDevicePtr m_downloadDevice;
    QString m_downloadFile;                       // where the running backup is written
    std::map<int, PlayerDevicePtr> m_cellDevices; // guarded by m_cellMutex
    mutable std::recursive_mutex m_cellMutex;
    StartCall m_lastStart;
};
