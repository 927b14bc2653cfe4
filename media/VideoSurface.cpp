#include "media/VideoSurface.h"

#include "media/GlVideoView.h"

#include <QOpenGLContext>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

namespace {

std::atomic<VideoSurface::PaintProbe> g_paintProbe{nullptr};

quint32 packSize(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return 0;
    return quint32(qMin(size.width(), 0xFFFF)) << 16 | quint32(qMin(size.height(), 0xFFFF));
}

} // namespace

VideoSurface::VideoSurface(QWidget *parent)
    : QWidget(parent)
{
    m_path.store(RenderPathChoice::current());
    // The picture covers the whole widget: nothing below needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (path() == RenderPathChoice::Gl) {
        m_glView = new GlVideoView(this);
        m_glView->lower();
    }
}

VideoSurface::~VideoSurface()
{
    // The view's context goes with it: release the GL objects while both
    // still exist.
    if (m_glView) {
        if (QOpenGLContext *ctx = m_glView->context())
            disconnect(ctx, nullptr, this, nullptr);
        releaseGraphics();
        delete m_glView;
        m_glView = nullptr;
    }
}

void VideoSurface::setPaintProbe(PaintProbe probe)
{
    g_paintProbe.store(probe);
}

bool VideoSurface::isValid() const
{
    if (path() == RenderPathChoice::Raster)
        return true;
    return m_glView && m_glView->isValid();
}

bool VideoSurface::hasPicture() const
{
    return path() == RenderPathChoice::Gl ? m_gl.hasPicture() : !m_picture.isNull();
}

QSize VideoSurface::targetSize() const
{
    const quint32 packed = m_target.load();
    return QSize(int(packed >> 16), int(packed & 0xFFFF));
}

// ------------------------------------------------------------ frames

bool VideoSurface::storeFrame(const char *data, qint64 length, int width, int height)
{
    if (m_mode.load() != Running || !m_ready.load())
        return true;
    if (!m_onScreen.load()) {
        m_skipped.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    if (m_keepRaw.load() || !FrameBuffer::isValidFrame(data, length, width, height))
        return m_pool.store(data, length, width, height);
    return storePrepared(data, width, height);
}

bool VideoSurface::storePrepared(const char *data, int width, int height)
{
    // The planes are scaled to what the widget shows: on the raster path
    // always (the paint converts them to RGB as they are), on the OpenGL
    // path when the widget is clearly smaller than the picture.
    const QSize widget = targetSize();
    const QSize planes = m_path.load() == RenderPathChoice::Raster
                                 ? FrameScaler::rgbTarget(widget)
                                 : FrameScaler::planeTarget(width, height, widget);
    if (!planes.isValid() || planes == QSize(width & ~1, height & ~1))
        return m_pool.store(data, FrameBuffer::requiredBytes(width, height), width, height);
    return m_pool.store(width, height, [&](FrameBuffer &buffer) {
        std::lock_guard<std::mutex> lock(m_scalerMutex);
        if (!m_scaler.toPlanes(data, width, height, planes, &buffer.data))
            return false;
        buffer.content = FrameBuffer::Planes;
        buffer.planeWidth = planes.width();
        buffer.planeHeight = planes.height();
        return true;
    });
}

void VideoSurface::setMode(Mode mode)
{
    m_mode.store(mode);
    if (mode != Held)
        discardPictures();
}

void VideoSurface::resumeRunning()
{
    if (mode() == Held)
        m_mode.store(Running);
    else
        setMode(Running);
}

void VideoSurface::discardPictures()
{
    m_pool.clear();
    m_picture = QImage();
    m_shownPlanesSize = QSize();
    m_gl.dropPicture();
    m_pictureSize = QSize();
    requestPaint();
}

void VideoSurface::setKeepRawFrames(bool keep)
{
    m_keepRaw.store(keep);
}

void VideoSurface::requestPaint()
{
    if (m_glView)
        m_glView->update();
    else
        update();
}

// ------------------------------------------------------------ on screen

bool VideoSurface::refreshOnScreen()
{
    bool on = isVisible();
    if (on) {
        QWidget *top = window();
        const QWindow *handle = top->windowHandle();
        on = handle && handle->isExposed() && !top->isMinimized();
    }
    setOnScreen(on);
    checkGl();
    return on;
}

void VideoSurface::setOnScreen(bool on)
{
    if (m_onScreen.exchange(on) != on)
        onScreenChanged(on);
}

void VideoSurface::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Exposure follows shortly; the owner's repaint timer reads it again.
    setOnScreen(true);
}

void VideoSurface::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    setOnScreen(false);
}

void VideoSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    pictureAreaChanged();
    if (m_glView)
        m_glView->setGeometry(rect());
    else if (!event->size().isEmpty())
        m_ready.store(true);
}

void VideoSurface::pictureAreaChanged()
{
    m_target.store(packSize(pictureArea(m_pictureSize).size() * devicePixelRatioF()));
}

void VideoSurface::setPictureSize(QSize size)
{
    if (size == m_pictureSize)
        return;
    m_pictureSize = size;
    pictureAreaChanged();
}

// ------------------------------------------------------------ raster path

void VideoSurface::takeRaster(FrameBuffer &frame)
{
    setPictureSize(QSize(frame.width, frame.height));
    if (frame.content == FrameBuffer::Raw)
        prepareRawFrame(frame);
    // The planes leave the buffer without a copy: the buffer gets back the
    // bytes of the picture before, to be written again.
    m_shownPlanes.swap(frame.data);
    m_shownPlanesSize = QSize(frame.planeWidth, frame.planeHeight);
    if (PaintProbe probe = g_paintProbe.load())
        probe(this, frame);
}

void VideoSurface::convertShownPlanes()
{
    QSize target = FrameScaler::rgbTarget(targetSize());
    if (target.isEmpty())
        target = FrameScaler::rgbTarget(m_shownPlanesSize);
    if (!m_paintScaler.toRgb(m_shownPlanes.constData(),
                             m_shownPlanesSize.width(),
                             m_shownPlanesSize.height(),
                             target,
                             &m_picture))
        m_picture = QImage();
}

void VideoSurface::paintEvent(QPaintEvent *event)
{
    if (m_glView)
        return; // the view covers the surface
    QPainter painter(this);
    // A paint of part of the surface (under a child widget that changed)
    // shows the picture it has; a new frame waits for a paint of the whole.
    if (mode() == Running && QRegion(rect()).subtracted(event->region()).isEmpty()) {
        const bool drawn = m_pool.drawFront([this](FrameBuffer &frame) { takeRaster(frame); });
        if (drawn)
            convertShownPlanes(); // outside the pool's lock
        framePainted(drawn);
    }
    const bool picture = mode() != Stopped && !m_picture.isNull();
    const QRect area = pictureArea(m_pictureSize);
    if (!picture || area != rect())
        painter.fillRect(rect(), Qt::black);
    if (picture) {
        // A picture made for this area is blitted as it is (its extra row
        // or column left out); one made for an earlier size is stretched
        // until the next frame.
        const qreal ratio = devicePixelRatioF();
        if (m_picture.size() == FrameScaler::rgbTarget(targetSize())) {
            m_picture.setDevicePixelRatio(ratio);
            painter.drawImage(area.topLeft(), m_picture, QRect(QPoint(0, 0), area.size() * ratio));
        } else {
            painter.drawImage(area, m_picture);
        }
    }
    const QColor outline = outlineColour();
    if (outline.isValid()) {
        // The pixels QPainter::drawRect strokes with a one-pixel pen, filled
        // as four strips (as the OpenGL path clears them): stroking costs
        // the raster engine many times what the strips cost, on every paint.
        const QRect r = outlineRect();
        const QRect frame(r.topLeft(), r.size() + QSize(1, 1));
        if (!frame.isEmpty()) {
            painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), outline);
            painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), outline);
            painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), outline);
            painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), outline);
        }
    }
    if (overlaysShown())
        paintOverlays(painter, picture);
}

QImage VideoSurface::grabFramebuffer()
{
    if (m_glView)
        return m_glView->grabFramebuffer();
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// ------------------------------------------------------------ OpenGL path

void VideoSurface::glInitialize()
{
    m_glChecked = true; // the view's context was made
    m_gl.initialize();
    connect(m_glView->context(),
            &QOpenGLContext::aboutToBeDestroyed,
            this,
            &VideoSurface::releaseGraphics,
            Qt::UniqueConnection);
    m_gl.checkGlError("initializeGL");
}

void VideoSurface::glResize(int w, int h)
{
    if (!m_gl.isCreated() && !m_gl.create()) {
        // Inside the view's paint machinery: switch paths once it returned.
        QTimer::singleShot(
                0, this, [this] { fallBackToRaster("the video shader cannot be built"); });
        return;
    }
    const qreal ratio = m_glView->devicePixelRatioF();
    m_gl.setViewport(int(w * ratio), int(h * ratio));
    m_ready.store(true);
}

void VideoSurface::takeGl(FrameBuffer &frame)
{
    setPictureSize(QSize(frame.width, frame.height));
    if (frame.content == FrameBuffer::Raw)
        prepareRawFrame(frame);
    m_gl.upload(frame.data.constData(), frame.planeWidth, frame.planeHeight);
    if (PaintProbe probe = g_paintProbe.load())
        probe(this, frame);
}

void VideoSurface::glPaint()
{
    const qreal ratio = m_glView->devicePixelRatioF();
    m_gl.beginPaint(int(m_glView->width() * ratio), int(m_glView->height() * ratio));
    if (!m_gl.isCreated()) {
        m_gl.draw();
        return;
    }
    if (mode() == Running) {
        const bool drawn = m_pool.drawFront([this](FrameBuffer &frame) { takeGl(frame); });
        framePainted(drawn);
    }
    if (mode() == Stopped)
        m_gl.dropPicture();
    // Viewport rows count from the bottom.
    const QRect area = pictureArea(m_pictureSize);
    const int surfaceHeight = m_glView->height();
    m_gl.beginPaint(int(m_glView->width() * ratio),
                    int(surfaceHeight * ratio),
                    QRect(qRound(area.x() * ratio),
                          qRound((surfaceHeight - area.bottom() - 1) * ratio),
                          qRound(area.width() * ratio),
                          qRound(area.height() * ratio)));
    m_gl.draw();
    // The pixels QPainter::drawRect strokes with a one-pixel pen.
    const QRect outline = outlineRect();
    m_gl.drawOutline(QRect(outline.topLeft(), outline.size() + QSize(1, 1)),
                     m_glView->height(),
                     ratio,
                     outlineColour());
    if (overlaysShown()) {
        QPainter painter(m_glView);
        paintOverlays(painter, m_gl.hasPicture());
    }
}

void VideoSurface::releaseGraphics()
{
    m_ready.store(false);
    if (!m_glView || !m_glView->context())
        return;
    m_glView->makeCurrent();
    m_gl.destroy();
    m_glView->doneCurrent();
}

void VideoSurface::checkGl()
{
    if (!m_glView || !m_glView->isVisible() || m_glView->size().isEmpty())
        return;
    if (glContextUsable()) {
        m_glChecked = true;
        return;
    }
    fallBackToRaster(m_glChecked ? "the OpenGL context of a video widget was lost"
                                 : "no OpenGL context can be made for a video widget");
}

void VideoSurface::fallBackToRaster(const char *reason)
{
    if (!m_glView)
        return;
    RenderPathChoice::fallBack(reason);
    if (QOpenGLContext *ctx = m_glView->context())
        disconnect(ctx, nullptr, this, nullptr);
    releaseGraphics();
    m_path.store(RenderPathChoice::Raster);
    m_glView->hide();
    m_glView->deleteLater();
    m_glView = nullptr;
    m_ready.store(!size().isEmpty());
    update();
}

// ------------------------------------------------------------ hooks

void VideoSurface::prepareRawFrame(FrameBuffer &) {}

void VideoSurface::framePainted(bool) {}

QColor VideoSurface::outlineColour() const
{
    return QColor();
}

QRect VideoSurface::outlineRect() const
{
    return QRect(QPoint(1, 0), QPoint(width() - 1, height() - 2));
}

bool VideoSurface::overlaysShown() const
{
    return false;
}

void VideoSurface::paintOverlays(QPainter &, bool) {}

void VideoSurface::onScreenChanged(bool) {}

QRect VideoSurface::pictureArea(QSize) const
{
    return rect();
}

bool VideoSurface::glContextUsable() const
{
    // A context lost to a driver reset reports itself invalid.
    return m_glView && m_glView->isValid();
}
