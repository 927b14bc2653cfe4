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
#include <QModelIndex>
#include <QPoint>

#include <functional>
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
class QZentrikEvent;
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
    void showMonth(const PlayerDevicePtr &target, const std::string &month, const std::string &days);
    // Plays record in the cell from time; the playing itself is built on top.
    virtual void startCellReplay(int cell, const ArchiveRecordPtr &record, int64_t time);
    void stopCellReplay(int cell);
    void bindCellDevice(int cell, const PlayerDevicePtr &device);
    void unbindCell(int cell);
    int cellOf(const PlayerDevicePtr &device) const;
    void showHint(const QString &title, const QString &message);
    static QString elidedText(QWidget *widget, const QString &text, int width);

    void timerEvent(QTimerEvent *event) override;
    void customEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Task events; the derived windows handle theirs.
    virtual void handleTaskEvent(const QZentrikEvent &event) = 0;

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
    std::map<int, PlayerDevicePtr> m_cellDevices; // guarded by m_cellMutex
    mutable std::recursive_mutex m_cellMutex;
    StartCall m_lastStart;
};
