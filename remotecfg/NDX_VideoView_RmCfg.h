// The small live picture of the configuration pages (motion grid, analysis
// area and line, privacy mask, video pages): an OpenglRender that shows one
// stream of the device being configured.
//
// Views that a page attaches to the same stream of the same capability
// record share one device stream and one player port, kept in the record's
// PreviewStream: the first view starts them, the last one to leave stops
// both and hands the port back. The device library's data callback and the
// player's decode callback find their record through their user pointer
// (the record is set up, port included, before the stream is asked for, so
// the stream header is never lost), and deliver under the record's lock, so
// a view that has left its list never gets another frame. A view leaves its
// list when it is stopped and, at the latest, when it is destroyed; the
// record must outlive its views' streams.
//
// Mouse presses, moves and releases are forwarded to the renderer's
// rectangle and grid editing as window messages with a packed position
// (x in the low 16 bits, y in the high 16 bits) while the view plays and is
// not full screen. A double click toggles full screen unless an editor is
// on; the parent hears of hovering (EVENT_PREVIEW_HOVER, payload 1 in, 0
// out) and of the return from full screen (EVENT_PREVIEW_RESTORED).
//
// GUI thread, except the two callbacks.
#pragma once

#include "devconfig/DevCapability.h"
#include "media/OpenglRender.h"
#include "ombrel.h"
#include "zentrik.h"

#include <QPointer>

#include <cstdint>

// The mouse messages the renderer's editors take.
enum PreviewMouseMessage {
    MSG_MOUSE_MOVE = 512,
    MSG_LEFT_DOWN = 513,
    MSG_LEFT_UP = 514,
    MSG_RIGHT_DOWN = 516,
    MSG_RIGHT_UP = 517,
};

class NDX_VideoView_RmCfg : public OpenglRender, public PreviewSink
{
    Q_OBJECT
public:
    explicit NDX_VideoView_RmCfg(QWidget *parent);
    ~NDX_VideoView_RmCfg() override;

    // Attaches the view to stream 0 (main) or 1 (sub) of dev and starts the
    // stream when nobody plays it. -1 for a null record or another stream
    // number, else 0 (also when the device refused the stream: no picture
    // then, and the next start tries again).
    int startVideo(DevCapability *dev, int stream);
    // Detaches the view; the last view stops the stream and its port. -1 for
    // a null record or another stream number (the renderer is stopped in
    // any case), else 0.
    int stopVideo(DevCapability *dev, int stream);

    bool isPlaying() const { return m_playing; }
    bool isFullScreen() const { return m_fullScreen; }
    // Whether the view is attached to a stream the device accepted.
    bool hasStream() const;

    // Hands a decoded picture to the renderer.
    void showPreviewPicture(const char *data, int length, int width, int height) override;

    // A position packed as a window message carries it.
    static qint32 packPosition(const QPointF &local);

    // The two library callbacks (public for the tests' fake libraries).
    static int
    PreviewData_CB(int playHandle, int dataType, const char *data, int length, ZK_FrameInfo *info);
    static int
    PreviewDecode_CB(int port, const char *data, int length, const OM_FrameInfo *info, void *user);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool forwards() const;
    void post(int type, int number);

    QPointer<QWidget> m_parent;
    // The record and stream the view is attached to (null when idle).
    DevCapability *m_dev = nullptr;
    int m_stream = -1;
    bool m_playing = false;
    bool m_fullScreen = false;
};
