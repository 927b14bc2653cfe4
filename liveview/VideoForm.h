// One cell of the live-view grid: a renderer bound to one device record (a
// single device or a recorder channel) and to one of its two streams. The
// grid creates 64 of them once and binds, stops and re-streams them. The
// cell owns its context menu, its hover button bar (VideoFormConsole), its
// status icon strip (VideoRecordStatus) and a message box.
//
// GUI thread only. The cell never touches a stream slot's window list: the
// stream manager (ILiveStreams) changes it under the slot's lock.
#pragma once

#include "common/Globals.h"
#include "media/OpenglRender.h"

#include <QDateTime>
#include <memory>

namespace Ui {
class VideoForm;
}
struct LiveDevice;
class MainviewVideoWidget;
class MainView;
class QAction;
class QMenu;
class QNvrWebMessageBox;
class VideoFormConsole;
class QTimer;
class VideoRecordStatus;

class VideoForm : public OpenglRender
{
    Q_OBJECT
public:
    VideoForm(MainviewVideoWidget *grid, int index);
    ~VideoForm() override;

    // Binds the cell to a device's stream and starts it; always 0.
    int bindDevice(LiveDevice *device, int stream);
    // Ends recording, sound and talk, stops the stream; -1 when not bound.
    int stopPlay();
    // Stream change asked by the grid's layouts; -1 without a device or when
    // the stream is the current one.
    int switchStream(int stream);
    // Stream change from the menu (main <-> sub); -1 without a device.
    int toggleStream();
    // Hands this cell's place in its stream's window list to another cell.
    int moveStreamTo(VideoForm *other);
    void applySoundState(bool sound);
    void setTalkState(bool on);

    // Leaves the live stream without touching the page or the device list:
    // the last step for a cell whose grid is being destroyed.
    void detachStream();

    int getDevice(LiveDevice **out) const;
    int getStream(int *out) const;
    int getSound(bool *out) const;
    bool isBound() const { return m_bound; }
    bool isTalkOn() const { return m_talkOn; }
    bool isVoiceOpen() const { return m_soundOn; }
    int setDevice(LiveDevice *device);
    int setBound(bool bound);
    int setStream(int stream);

    // Places the button bar along the bottom and the status strip at the top.
    void layoutOverlays();

    // Talk, sound, snapshot and manual recording of the cell.
    int talkOpen();
    int talkClose();
    int soundOpen();
    int soundClose();
    int snapshot();
    int toggleManualRecord();

    // What this computer lacks for talk (a microphone) or sound (a sound
    // output). Each is told to the operator once a session, whichever cell
    // meets it first; the cell's talk or sound stays off.
    enum class AudioMissing { Microphone, SoundOutput };
    void tellAudioMissing(AudioMissing what);
    // A new session (and a test) starts with nothing told.
    static void forgetAudioMissingTold();

    int index() const { return m_index; }
    int talkChannel() const { return m_talkChannel; }
    void setTalkChannel(int channel) { m_talkChannel = channel; }
    bool isRealTime() const { return m_realTime; }
    MainviewVideoWidget *grid() const { return m_grid; }
    VideoFormConsole *console() const { return m_console; }
    VideoRecordStatus *recordStatus() const { return m_recordStatus; }
    QMenu *menu() const { return m_menu; }
    // Sets the menu's check marks from the cell's state (done before the
    // menu is shown).
    void updateMenuMarks();

    // The clock-setting request for a local time.
    static QByteArray clockRequestText(const QDateTime &localTime);

    // Menu entries, for the grid's talk handling and for tests.
    QAction *mainStreamAction() const { return m_actMainStream; }
    QAction *subStreamAction() const { return m_actSubStream; }
    QAction *realTimeAction() const { return m_actRealTime; }
    QAction *fluencyAction() const { return m_actFluency; }
    QAction *recordOpenAction() const { return m_actRecordOpen; }
    QAction *recordCloseAction() const { return m_actRecordClose; }
    QAction *talkOpenAction() const { return m_actTalkOpen; }
    QAction *talkCloseAction() const { return m_actTalkClose; }
    QAction *voiceOpenAction() const { return m_actVoiceOpen; }
    QAction *voiceCloseAction() const { return m_actVoiceClose; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onMenuActStop();
    void onMenuActMainStream();
    void onMenuActSubStream();
    void onMenuActSubRealTime();
    void onMenuActSubFluency();
    void onMenuActRecordOpen();
    void onMenuActRecordClose();
    void onMenuActTalkOpen();
    void onMenuActTalkClose();
    void onMenuActVoiceOpen();
    void onMenuActVoiceClose();
    void onMenuActSnap();
    void onMenuActRemote();
    void onMenuSysTime();

private:
    void buildMenu(LoginType loginType);
    MainView *page() const;
    bool isPageFullScreen() const;
    void refreshTreeItem();
    // The current slot's saving flag, read under the slot's lock.
    bool isSlotSaving() const;
    void setSlotSound(bool on);
    int stopSaving();
    // While the cell records by hand: a recording the library gave up (its
    // file could not be written; the stream manager cleared the slot's
    // saving flag) ends here too, record icon and menu marks off.
    void watchManualRecording();
    void onRecordWatch();
    void closeTalkAndSound();
    void clearRecordStatus();
    // A hint in the cell's message box (title "Hint"), not blocking.
    void showHint(const QString &text);
    // The snapshot or recording folder of the cell's device, created; empty
    // (after the hint) when it cannot be created.
    QByteArray captureFolder(int kind);
    // The record commands go to: the cell's device for kind 0, its recorder
    // for channel kinds, none otherwise.
    LiveDevice *commandTarget() const;

    std::unique_ptr<Ui::VideoForm> ui;
    int m_talkChannel = 0;
    int m_index = 0;                       // immutable
    MainviewVideoWidget *m_grid = nullptr; // immutable, the parent
    LiveDevice *m_device = nullptr;        // not owned
    bool m_bound = false;
    int m_stream = 0;
    bool m_soundOn = false;
    bool m_talkOn = false;
    bool m_realTime = true;
    VideoFormConsole *m_console = nullptr;       // owned (child)
    VideoRecordStatus *m_recordStatus = nullptr; // owned (child)
    QTimer *m_recordWatch = nullptr;             // owned (child); runs while recording by hand
    QNvrWebMessageBox *m_messageBox = nullptr;   // owned (child)
    QMenu *m_menu = nullptr;                     // owned (child)
    QAction *m_actStream = nullptr;
    QAction *m_actStop = nullptr;
    QAction *m_actPlayMode = nullptr;
    QAction *m_actRecord = nullptr;
    QAction *m_actSnap = nullptr;
    QAction *m_actTalk = nullptr;
    QAction *m_actVoice = nullptr;
    QAction *m_actRemote = nullptr;
    QAction *m_actSysTime = nullptr;
    QMenu *m_menuStream = nullptr;
    QMenu *m_menuPlayMode = nullptr;
    QMenu *m_menuRecord = nullptr;
    QMenu *m_menuTalk = nullptr;
    QMenu *m_menuVoice = nullptr;
    QAction *m_actMainStream = nullptr;
    QAction *m_actSubStream = nullptr;
    QAction *m_actRealTime = nullptr;
    QAction *m_actFluency = nullptr;
    QAction *m_actRecordOpen = nullptr;
    QAction *m_actRecordClose = nullptr;
    QAction *m_actTalkOpen = nullptr;
    QAction *m_actTalkClose = nullptr;
    QAction *m_actVoiceOpen = nullptr;
    QAction *m_actVoiceClose = nullptr;
};
