/*
 * Builds the renderer cell on top of VideoSurface: incoming frames go through storeFrame(), paints
 * are requested only when something changed, and each finished paint feeds the stall monitor,
 * whose actions show or hide the wait animation and emit renderTimeout. The same widget hosts four
 * overlay editors, namely privacy regions, the motion grid, an area and a line; the grid is
 * written into the raw frame, the others are drawn with QPainter in paintOverlays(). Mouse presses
 * and setSelected() decide the selection that picks the outline colour.
 */
#include "media/OpenglRender.h"

#include "common/LogWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

namespace {

QString waitAnimationPath()
{
    // The animation is loaded from a path relative to the executable's directory.
    return QCoreApplication::applicationDirPath()
           + QStringLiteral("/Skin/Default/MainWinodw/wait.gif");
}

} // namespace

OpenglRender::OpenglRender(QWidget *parent)
    : VideoSurface(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The layout keeps the 40 x 40 wait label centred; the movie is scaled to 32 x 32 inside it.
    auto *layout = new QHBoxLayout(this);
    m_waitLabel = new QLabel(this);
    m_waitLabel->setFixedSize(40, 40);
    m_waitLabel->setStyleSheet(QStringLiteral("QLabel {background: transparent; border:none}"));
    m_waitLabel->setAlignment(Qt::AlignCenter);
    m_waitMovie = new QMovie(waitAnimationPath(), QByteArray(), this);
    m_waitMovie->setScaledSize(QSize(32, 32));
    m_waitLabel->setMovie(m_waitMovie);
    m_waitLabel->hide();
    layout->addWidget(m_waitLabel, 0, Qt::AlignCenter);

    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_MouseTracking);
    // A black, auto-filled background shows while no picture has been drawn.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, Qt::black);
    setPalette(pal);
}

OpenglRender::~OpenglRender() = default;

void OpenglRender::inputFrame(const char *data, qint64 length, int width, int height)
{
    // exchange returns the old flag, so only the first refused frame is logged; no method here
    // clears the flag again.
    if (!storeFrame(data, length, width, height) && !m_refusalLogged.exchange(true)) {
        writeLog(0,
                 "OpenglRender::inputFrame refused a frame of %dx%d with %lld bytes (pitch %d)",
                 width,
                 height,
                 static_cast<long long>(length),
                 int(FrameBuffer::pitchOf(data, length)));
    }
}

void OpenglRender::setState(bool stopped)
{
    if (stopped) {
        m_waitMovie->stop();
        m_waitLabel->hide();
        // A deliberate stop ends the watch over the stream: no stall report
        // for it when the next stream starts.
        m_stall.reset();
    }
    setMode(stopped ? Stopped : Running);
}

void OpenglRender::showWaiting()
{
    // Starting only when hidden keeps repeated calls from restarting the animation.
    if (m_waitLabel->isHidden()) {
        m_waitMovie->start();
        m_waitLabel->show();
    }
}

bool OpenglRender::isWaiting() const
{
    return !m_waitLabel->isHidden();
}

void OpenglRender::setSelected(int selected)
{
    // Any non-zero value selects the cell.
    m_selected = selected != 0;
    requestPaint();
}

void OpenglRender::onUpdate()
{
    // Repaint only for a new frame, or when the wait animation or a stall
    // report is due; the picture on screen stays as it is otherwise. A
    // renderer off screen draws nothing.
    if (isStopped() || !refreshOnScreen())
        return;
    if (framePool().waitingFrames() > 0
        || m_stall.paintDue(QDateTime::currentMSecsSinceEpoch(), isWaiting()))
        requestPaint();
}

void OpenglRender::cleanup()
{
    setMode(Stopped);
    releaseGraphics();
}

void OpenglRender::timerEvent(QTimerEvent *)
{
    // Every timer of this object ends in a repaint request, whatever its id.
    requestPaint();
}

void OpenglRender::resizeEvent(QResizeEvent *event)
{
    VideoSurface::resizeEvent(event);
    // The region editor gets the widget size after the base class has handled the resize.
    m_regions.setSurfaceSize(width(), height());
}

void OpenglRender::onScreenChanged(bool onScreen)
{
    // Frames are let go while off screen: the watch over the stream starts
    // again when the renderer is back.
    if (onScreen)
        m_stall.resume(QDateTime::currentMSecsSinceEpoch());
}

void OpenglRender::prepareRawFrame(FrameBuffer &frame)
{
    if (m_grid.isVisible())
        m_grid.drawInto(frame.data.data(), frame.width, frame.height);
}

void OpenglRender::framePainted(bool newFrame)
{
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const RenderStallMonitor::Actions actions = newFrame ? m_stall.frameDrawn(nowMs, isWaiting())
                                                         : m_stall.noFrame(nowMs, isWaiting());
    // Hiding is applied before showing, so when both are set the animation ends up visible and
    // restarted.
    if (actions.hideWait) {
        m_waitMovie->stop();
        m_waitLabel->hide();
    }
    if (actions.showWait)
        showWaiting();
    // The signal carries this cell's index.
    if (actions.reportTimeout)
        emit renderTimeout(m_cellIndex);
}

QColor OpenglRender::outlineColour() const
{
    // Area and line editing draw their own overlays instead of the frame.
    if (m_area.isEnabled() || m_line.isEnabled())
        return QColor();
    // Green marks the selected cell, black any other.
    return m_selected ? QColor(Qt::green) : QColor(Qt::black);
}

bool OpenglRender::overlaysShown() const
{
    return m_regions.editing() == 1 || m_area.isEnabled() || m_line.isEnabled();
}

void OpenglRender::paintOverlays(QPainter &painter, bool picture)
{
    if (picture && m_regions.editing() == 1) {
        // Region outlines are drawn only over a picture, with a 4-pixel red pen, from the polygons
        // m_regions computes for the current frame size.
        const QVector<QPolygon> outlines = m_regions.prepareDraw(frameSize());
        painter.setPen(QPen(Qt::red, 4));
        painter.setBrush(Qt::NoBrush);
        for (const QPolygon &outline : outlines)
            painter.drawPolygon(outline);
    }
    if (!m_area.isEnabled() && !m_line.isEnabled())
        return;
    // Area and line strokes are drawn without antialiasing, and a set with no lines is skipped.
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto drawStrokes = [&painter](const OverlayStrokes &strokes) {
        if (strokes.lines.isEmpty())
            return;
        QPen pen(strokes.colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.drawLines(strokes.lines);
    };
    drawStrokes(m_area.strokes());
    // The line editor is given the widget size; the area editor takes none.
    drawStrokes(m_line.strokes(size()));
}

QSize OpenglRender::frameSize() const
{
    const QSize shown = pictureSize();
    // The picture on screen comes first; before one is shown, the pool's front frame size is used,
    // so region text converts against a frame size either way.
    return shown.isValid() && !shown.isEmpty() ? shown : framePool().frontSize();
}

// Privacy rectangles

int OpenglRender::setRegionEditing(int on)
{
    // A repaint follows so the outlines appear or vanish at once; clearRegions and setRegions
    // request none.
    const int result = m_regions.setEditing(on);
    requestPaint();
    return result;
}

int OpenglRender::clearRegions()
{
    return m_regions.clear();
}

int OpenglRender::setRegions(const char *text, int count)
{
    return m_regions.setRegions(text, count, frameSize());
}

void OpenglRender::getRegionsText(QByteArray *text) const
{
    m_regions.appendRegionsText(text, frameSize());
}

int OpenglRender::onRegionMouse(int message, quintptr wordParam, qint32 position)
{
    const int result = m_regions.onMouse(message, wordParam, position);
    requestPaint();
    return result;
}

// Motion grid

void OpenglRender::setGrid(int columns, int rows, const QByteArray &cells)
{
    m_grid.setGrid(columns, rows, cells);
}

void OpenglRender::getGrid(QByteArray *text) const
{
    m_grid.getGrid(text);
}

void OpenglRender::setGridVisible(bool visible)
{
    m_grid.setVisible(visible);
    // The outlines are written into the picture as delivered.
    setKeepRawFrames(visible);
}

void OpenglRender::onGridMouse(int message, quintptr wordParam, qint32 position)
{
    // The widget size lets the grid map positions onto the picture.
    m_grid.onMouse(message, wordParam, position, size());
    requestPaint();
}

// Area and line

void OpenglRender::setAreaEnabled(int on)
{
    m_area.setEnabled(on);
}

void OpenglRender::setAreaClosed(bool closed)
{
    m_area.setClosed(closed);
}

void OpenglRender::setAreaPointCount(int count)
{
    m_area.setPointCount(count);
}

void OpenglRender::setDefaultArea()
{
    m_area.setDefault(size());
}

void OpenglRender::setAreaPoints(const QVector<QPoint> &points)
{
    m_area.setPoints(points);
    update();
}

void OpenglRender::clearArea()
{
    m_area.clear();
}

void OpenglRender::setLineEnabled(int on)
{
    m_line.setEnabled(on);
}

void OpenglRender::setLineDirection(int index)
{
    m_line.setDirection(index);
}

void OpenglRender::setDefaultLine()
{
    m_line.setDefault(size());
}

void OpenglRender::setLinePoints(QPoint start, QPoint end)
{
    m_line.setPoints(start, end);
    update();
}

void OpenglRender::clearLine()
{
    m_line.clear();
}

void OpenglRender::trackMouse(QMouseEvent *event)
{
    if (!event)
        return;
    const QPoint position = event->localPos().toPoint();
    m_area.track(position);
    m_line.track(position);
    requestPaint();
}

void OpenglRender::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->localPos().toPoint();
    // A left press selects this cell and emits checked unless line editing is on; area editing
    // also takes the press and still selects.
    if (event->button() == Qt::LeftButton) {
        if (m_area.isEnabled())
            m_area.leftPress(position);
        if (m_line.isEnabled()) {
            m_line.leftPress(position);
        } else {
            m_selected = true;
            emit checked();
        }
    } else if (event->button() == Qt::RightButton) {
        // A right press reaches only the area editor.
        if (m_area.isEnabled())
            m_area.rightPress();
    }
    requestPaint();
    event->accept();
}

void OpenglRender::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click clears whichever shapes are being edited.
    if (m_line.isEnabled())
        m_line.clear();
    if (m_area.isEnabled())
        m_area.clear();
    requestPaint();
    event->accept();
}
