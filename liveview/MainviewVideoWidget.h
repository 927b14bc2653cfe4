// The video grid of the live-view page: 64 cells created once, the first 1,
// 4, 6, 8, 9, 10, 13, 16, 25, 36, 49 or 64 of them arranged in one of twelve
// fixed layouts. It keeps the selected cell, picks the cell and the stream a
// newly opened channel gets, repaints the bound cells every 20 ms and every
// 10 s starts the background save of what plays when something changed.
//
// GUI thread only, except the save run on PlayStatusSaveThread.
#pragma once

#include "liveview/PlayStatusSaveThread.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class MainviewVideoWidget;
}
struct DeviceStatusRecord;
struct LiveDevice;
struct PlatformMessageRecord;
class AudioInput;
class CNVRConfig;
class MainView;
class QMessageBox;
class VideoForm;

class MainviewVideoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCellCount = 64;
    static constexpr int kRepaintMs = 20;
    static constexpr int kSaveMs = 10000;

    // page: the live-view page (parent); may be null in tests.
    explicit MainviewVideoWidget(MainView *page, QWidget *parent = nullptr);
    ~MainviewVideoWidget() override;

    // Stores n as the cell count; applies the layout when n is one of the twelve.
    void setScreenNum(int n);
    void refreshLayout();
    void relayoutCellOverlays();

    // 0, or -1 for null.
    int playChannel(LiveDevice *device);
    int getTargetCell(VideoForm **cell, int *index);
    // -1 when every cell of the layout is bound.
    int getFreeCell(VideoForm **cell, int *index);
    int getSelectedCell(VideoForm **cell, int *index);
    // A bound cell of the layout showing the same channel (address and channel).
    bool findShownCell(const LiveDevice *device, int *index);
    // A bound cell among all 64 whose device has the same kind and channel.
    bool findChannelCell(const LiveDevice *device, VideoForm **cell, int *index);
    int selectChannelCell(const LiveDevice *device);
    // 0; -1 for null; -2 when no cell shows it.
    int stopChannel(const LiveDevice *device);
    void stopAllCells();
    void repaintCells();
    void markPlayStatusChanged();
    int syncTreeSelection(int index);

    // Ends the talk or the sound of whichever cell has it.
    void closeActiveTalk();
    void closeActiveSound();

    // Talk answers (MainviewVideoWidget_Talk.cpp): device status 6..9 of the
    // device found by log-in handle, platform replies 8199 / 8200.
    void onTalkStatus(LiveDevice *device, const DeviceStatusRecord *record);
    void onPlatformTalkReply(const PlatformMessageRecord *record);
    // Opens the talk capture with the format of a status-6 text; 0, -2 for
    // a text without a format, -3 when the capture did not start.
    int parseTalkAudioFormat(LiveDevice *device, const char *text);
    void showMessage(const QString &text);

    // Rebuilding the grid from the stored play status
    // (MainviewVideoWidget_PlayStatus.cpp).
    void restorePlayStatus(int force);
    void RestoreRecentlyPlayStatus();
    // 0, or -2 when the recorder's text is malformed.
    int restoreRecorderChannels(LiveDevice *recorder, int force);

    // The play status store: clearing every device's stored status and the
    // save itself. Until set, both do nothing.
    void setPlayStatusHandlers(std::function<void(int)> clear, std::function<void()> save);
    void clearPlayStatus(int how);
    // Runs the save (on the save thread, or in the GUI thread at shutdown).
    void runPlayStatusSave();
    // Blocks until a running background save has finished.
    void waitForSave();
    bool isSaveRunning() const { return m_saveThread.isRunning(); }
    // What the 10 s timer does: starts a save when the play status changed
    // and no save runs; the changed flag is cleared only when one starts.
    void onSaveTimer();

    VideoForm *cell(int index) const;
    // One hover bar at a time: the cell the pointer entered last keeps its
    // bar, every other cell's goes (also one whose leave never came).
    void keepHoverBarOnly(const VideoForm *hovered);
    int cellCount() const { return m_cellCount; }
    int selectedIndex() const { return m_selectedIndex; }
    bool isOneCell() const { return m_oneCell; }
    bool isTalkOpen() const { return m_talkOpen; }
    void setTalkOpen(bool open) { m_talkOpen = open; }
    bool isSoundOn() const { return m_soundOn; }
    void setSoundOn(bool on) { m_soundOn = on; }
    int savedCellCount() const { return m_savedCellCount; }
    void setSavedCellCount(int count) { m_savedCellCount = count; }
    bool isPlayStatusChanged() const { return m_changed; }
    // The recorder settings dialog, made when it is first opened (it is large:
    // a log-in builds the grid, not the dialog).
    CNVRConfig *nvrDialog();
    AudioInput *talkCapture() const { return m_talkCapture; }
    MainView *page() const { return m_page; }

    // Two records show the same channel: equal addresses and channels.
    static bool sameChannel(const LiveDevice *a, const LiveDevice *b);

signals:
    // The layout's cell count after every setScreenNum.
    void screenNumChanged(int count);

protected:
    void customEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    // The cells follow the grid's size (full screen and back, window resized).
    void resizeEvent(QResizeEvent *event) override;

private:
    void createCells();
    void applyLayout(int n);
    // Places the shown cells of layout n over the grid's current size.
    void placeCells(int n);
    void onCellSelected(int index);
    // The first shown cell whose device is `device` by sameDevice (for a
    // recorder, also talking on the shown channel); null when none. *cellDevice
    // receives that cell's device.
    VideoForm *talkCellOf(const LiveDevice *device,
                          const std::function<bool(const LiveDevice &)> &sameDevice,
                          LiveDevice **cellDevice);
    // A cell's talk has ended: the microphone stops, the cell leaves its talk.
    void endTalk(VideoForm *cell);

    PlayStatusSaveThread m_saveThread;
    std::unique_ptr<Ui::MainviewVideoWidget> ui;
    MainView *m_page = nullptr; // immutable
    VideoForm *m_cells[kCellCount] = {};
    int m_cellCount = 9;
    int m_selectedIndex = 0;
    bool m_oneCell = false;
    bool m_talkOpen = false;
    bool m_soundOn = false;
    int m_savedCellCount = 0;          // written by the GUI thread, read by the save
    CNVRConfig *m_nvrDialog = nullptr; // made by nvrDialog()
    AudioInput *m_talkCapture = nullptr;
    QMessageBox *m_messageBox = nullptr;
    bool m_changed = false;
    int m_repaintTimer = 0;
    int m_saveTimer = 0;
    std::function<void(int)> m_clearPlayStatus; // GUI thread
    std::function<void()> m_savePlayStatus;     // set before the first save starts
};
