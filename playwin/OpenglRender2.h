// The renderer of one playback cell. It draws through the live renderer's
// surface (VideoSurface: the pool of three buffers, OpenGL with a YUV shader
// or the raster path on a software driver) and adds what playback needs:
// stopped and paused states driven by the engine (ReplayRender), the
// standard mode that keeps the picture's aspect ratio (4) and the full mode
// that stretches it (3), the stall watch (wait animation after 10 s without
// a picture, renderTimeout after 15 s), an overlay text, the title (the id
// of the device chosen into the cell) and the capture of the next drawn
// picture.
//
// inputFrame runs on the player library's decode thread, everything else in
// the GUI thread.
#pragma once

#include "media/RenderStallMonitor.h"
#include "media/VideoSurface.h"
#include "playback/ReplayRender.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <string>

class QLabel;
class QMovie;

class OpenglRender2 : public VideoSurface, public ReplayRender
{
    Q_OBJECT

public:
    enum DisplayMode { FullMode = 3, StandardMode = 4 };
    static constexpr qint64 kWaitMs = 10000;
    static constexpr qint64 kTimeoutMs = 15000;

    explicit OpenglRender2(QWidget *parent = nullptr);
    ~OpenglRender2() override;

    // ReplayRender. A picture shorter than its size needs, or whose pitch
    // differs from its width, is refused without being read past its length.
    void inputFrame(const char *data, int length, int width, int height, int flags = 0) override;
    void setStopped(bool stopped) override;
    void setPaused(bool paused) override;
    void setTimeoutEnabled(bool enabled) override;
    void capture(const char *path) override;

    bool isPlaying() const { return !m_stopped && !m_paused; }
    bool isStopped() const { return m_stopped; }
    bool isPaused() const { return m_paused; }
    bool isTimeoutEnabled() const { return m_timeoutWatch; }
    bool isWaiting() const;
    bool isCapturePending() const { return m_captureRequested; }
    void setSelected(int selected);
    bool isSelected() const { return m_selected; }
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    void setDisplayMode(int mode);
    int displayMode() const { return m_displayMode; }
    void setText(const QString &text);
    QString overlayText() const;
    void setTitle(const char *text);
    QString text() const { return QString::fromStdString(m_title); }

    // Where a w x h picture goes in a view of the given size (the widget less
    // one pixel each way) in the given mode.
    static QRect computeViewport(QSize picture, QSize view, int mode);

    // The stall watch's clock, ms since 1970 (tests replace it).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

signals:
    void updateSurface();
    void checked();
    void captured(char *path, int width, int height, char *data, int size);
    void renderTimeout(int index);
    void fullScreen(bool val);
    void mouseDoubleClick();
    void mousePress(QMouseEvent *e);

public slots:
    void cleanup();
    // The window's repaint tick: repaints when a picture waits or the wait
    // animation or a stall report is due, and only while playing.
    void onUpdate();

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    void prepareRawFrame(FrameBuffer &frame) override;
    void framePainted(bool newFrame) override;
    QRect pictureArea(QSize picture) const override;
    void onScreenChanged(bool onScreen) override;

private:
    qint64 now() const;
    void applyMode();
    void hideWaiting();

    std::atomic<bool> m_refusalLogged{false};

    // GUI thread only from here on.
    bool m_stopped = true;
    bool m_paused = false;
    bool m_timeoutWatch = true;
    bool m_selected = false;
    int m_index = -1;
    int m_displayMode = StandardMode;
    std::string m_title;
    bool m_captureRequested = false;
    std::string m_capturePath;
    QByteArray m_capturedData; // the captured picture, kept until the next capture
    std::string m_capturedPath;
    RenderStallMonitor m_stall{kWaitMs, kTimeoutMs};
    std::function<qint64()> m_clock;
    QLabel *m_waitLabel = nullptr;
    QMovie *m_waitMovie = nullptr;
    QLabel *m_textLabel = nullptr;
};
