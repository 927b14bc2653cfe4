/*
 * Adapts the shared video surface to one playback cell. Pictures come in from the decode thread
 * through storeFrame, and the surface's paint calls back into pictureArea, prepareRawFrame and
 * framePainted. The engine sets stopped and paused flags, and these map onto the surface's
 * Stopped, Held and Running modes, with stopped taking priority. The stall monitor runs on the
 * clock from now(): it starts the wait animation and emits renderTimeout. A capture request keeps
 * raw frames until the next prepareRawFrame copies that picture and emits captured.
 */
#include "playwin/OpenglRender2.h"

#include "common/LogWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QVBoxLayout>

// The layout puts the wait animation between two stretches, so it sits in the middle. The overlay
// text goes below them, at the bottom.
OpenglRender2::OpenglRender2(QWidget *parent)
    : VideoSurface(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    m_waitLabel = new QLabel(this);
    m_waitLabel->setFixedSize(40, 40);
    m_waitLabel->setStyleSheet(QStringLiteral("QLabel {background: transparent; border:none}"));
    m_waitLabel->setAlignment(Qt::AlignCenter);
    m_waitMovie = new QMovie(QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/Skin/Default/Playback/wait.gif"),
                             QByteArray(),
                             this);
    m_waitMovie->setScaledSize(QSize(32, 32));
    m_waitLabel->setMovie(m_waitMovie);
    m_waitLabel->hide();
    layout->addWidget(m_waitLabel, 0, Qt::AlignCenter);
    layout->addStretch();
    m_textLabel = new QLabel(this);
    m_textLabel->setStyleSheet(QStringLiteral("QLabel{color:white;font:bold 14px;}"));
    layout->addWidget(m_textLabel);

    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, Qt::black);
    setPalette(pal);
    // Starts in Stopped, which matches m_stopped's initial true.
    setMode(Stopped);
}

// The surface releases its OpenGL objects while its view still exists.
OpenglRender2::~OpenglRender2() = default;

qint64 OpenglRender2::now() const
{
    // An injected clock wins; otherwise this is wall-clock milliseconds, which the stall monitor
    // compares against its thresholds.
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

void OpenglRender2::inputFrame(const char *data, int length, int width, int height, int)
{
    // exchange(true) is atomic because this runs on the decode thread. Nothing shown resets the
    // flag, so only the first refused picture is ever logged.
    if (!storeFrame(data, length, width, height) && !m_refusalLogged.exchange(true)) {
        writeLog(0,
                 "OpenglRender2::inputFrame refused a picture of %dx%d with %d bytes",
                 width,
                 height,
                 length);
    }
}

void OpenglRender2::applyMode()
{
    // Stopped is checked first, so a cell that is both stopped and paused shows Stopped.
    if (m_stopped)
        setMode(Stopped);
    else if (m_paused)
        setMode(Held);
    else
        resumeRunning();
}

void OpenglRender2::hideWaiting()
{
    m_waitMovie->stop();
    m_waitLabel->hide();
}

bool OpenglRender2::isWaiting() const
{
    // The label's visibility is the only record of the wait state; framePainted and onUpdate pass
    // it to the monitor.
    return !m_waitLabel->isHidden();
}

void OpenglRender2::setStopped(bool stopped)
{
    m_stopped = stopped;
    if (stopped) {
        hideWaiting();
        m_stall.reset();
        setMode(Stopped);
    } else {
        // The stall watch restarts only when it is enabled; setTimeoutEnabled restarts it if it is
        // enabled later.
        if (m_timeoutWatch)
            m_stall.restart(now());
        // A new replay: nothing of the one before stays.
        setMode(m_paused ? Held : Running);
        if (m_paused)
            discardPictures();
    }
    requestPaint();
}

void OpenglRender2::setPaused(bool paused)
{
    m_paused = paused;
    if (paused)
        hideWaiting();
    else if (m_timeoutWatch)
        m_stall.restart(now());
    // While stopped, pausing only records the flag. setStopped(false) later picks Held or Running
    // from it.
    if (!m_stopped)
        applyMode();
}

void OpenglRender2::setTimeoutEnabled(bool enabled)
{
    m_timeoutWatch = enabled;
    if (enabled)
        m_stall.restart(now());
}

void OpenglRender2::capture(const char *path)
{
    // A null path becomes an empty string.
    m_capturePath = path ? path : "";
    m_captureRequested = true;
    // The next picture reaches the paint as delivered, so it can be handed on whole.
    setKeepRawFrames(true);
}

void OpenglRender2::setSelected(int selected)
{
    // Any nonzero value counts as selected.
    m_selected = selected != 0;
    update();
    requestPaint();
}

void OpenglRender2::setDisplayMode(int mode)
{
    // Other values are ignored, so m_displayMode is always 3 or 4.
    if (mode != FullMode && mode != StandardMode)
        return;
    m_displayMode = mode;
    pictureAreaChanged();
    requestPaint();
}

void OpenglRender2::setText(const QString &text)
{
    m_textLabel->setText(text);
}

QString OpenglRender2::overlayText() const
{
    return m_textLabel->text();
}

void OpenglRender2::setTitle(const char *text)
{
    m_title = text ? text : "";
}

QRect OpenglRender2::computeViewport(QSize picture, QSize view, int mode)
{
    const int VW = view.width();
    const int VH = view.height();
    // Full mode, or any zero size, fills the whole view.
    if (mode != StandardMode || picture.width() <= 0 || picture.height() <= 0 || VW <= 0 || VH <= 0)
        return QRect(0, 0, VW, VH);
    const float s = std::min(float(VW) / picture.width(), float(VH) / picture.height());
    const float sw = picture.width() * s;
    const float sh = picture.height() * s;
    float x = 0;
    float y = 0;
    // The picture is centred along the axis with spare room. Example: a 1920x1080 picture in a
    // 799x599 view gives s = 0.4161, then sw = 799 and sh = 449.4. 799/799 = 1 is not greater than
    // 599/449.4 = 1.33, so y = 74.78, and truncation gives QRect(0, 74, 799, 449).
    if (VW / sw > VH / sh)
        x = (VW - sw) * 0.5f;
    else
        y = (VH - sh) * 0.5f;
    return QRect(int(x), int(y), int(sw), int(sh));
}

QRect OpenglRender2::pictureArea(QSize picture) const
{
    if (!picture.isValid() || picture.isEmpty())
        return rect();
    // An invalid or empty picture gets the whole widget rect.
    return computeViewport(picture, QSize(width() - 1, height() - 1), m_displayMode);
}

void OpenglRender2::prepareRawFrame(FrameBuffer &frame)
{
    // Only the first paint after a capture request acts; the flag and raw keeping are cleared
    // before the signal is emitted.
    if (!m_captureRequested)
        return;
    m_captureRequested = false;
    setKeepRawFrames(false);
    m_capturedData = frame.data;
    // detach gives the copy its own bytes, independent of the frame's buffer. Because the copy is
    // a member, the pointer sent with captured stays valid until the next capture.
    m_capturedData.detach();
    m_capturedPath = m_capturePath;
    emit captured(&m_capturedPath[0],
                  frame.width,
                  frame.height,
                  m_capturedData.data(),
                  m_capturedData.size());
}

void OpenglRender2::framePainted(bool newFrame)
{
    const qint64 nowMs = now();
    // A new picture is reported whether or not the watch is enabled, so the wait animation can
    // still be hidden.
    if (newFrame) {
        if (m_stall.frameDrawn(nowMs, isWaiting()).hideWait)
            hideWaiting();
        return;
    }
    if (!m_timeoutWatch)
        return;
    // The monitor decides, from the thresholds given in the header, when to start the animation
    // and when to report the timeout.
    const RenderStallMonitor::Actions actions = m_stall.noFrame(nowMs, isWaiting());
    if (actions.showWait) {
        m_waitMovie->start();
        m_waitLabel->show();
    }
    if (actions.reportTimeout)
        emit renderTimeout(m_index);
}

void OpenglRender2::onScreenChanged(bool onScreen)
{
    // Only a return to the screen restarts the watch; going off screen leaves it as it is.
    if (onScreen)
        m_stall.resume(now());
}

void OpenglRender2::onUpdate()
{
    if (!isPlaying() || !refreshOnScreen())
        return;
    if (framePool().waitingFrames() > 0 || (m_timeoutWatch && m_stall.paintDue(now(), isWaiting())))
        requestPaint();
}

void OpenglRender2::cleanup()
{
    // Clears both flags so isPlaying is false before the graphics are released.
    m_stopped = true;
    m_paused = false;
    setMode(Stopped);
    releaseGraphics();
}

void OpenglRender2::timerEvent(QTimerEvent *)
{
    update();
}

void OpenglRender2::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit checked();
    // checked is emitted before the base class handles the press.
    VideoSurface::mousePressEvent(event);
}

void OpenglRender2::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit mouseDoubleClick();
}

void OpenglRender2::keyPressEvent(QKeyEvent *event)
{
    // Only Escape in full screen is acted on; the owner leaves full screen through the signal. No
    // key reaches the base handler.
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        emit fullScreen(false);
        update();
    }
}
