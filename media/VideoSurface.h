// A widget that shows decoded video: the drawing path shared by the live
// renderer and the playback renderer.
//
// Decode threads hand frames to storeFrame(), which keeps them in a pool of
// three buffers; a paint in the GUI thread takes the oldest waiting one and
// draws it stretched over the widget. What a frame costs grows with the
// widget, not with the stream:
// - On the raster path (chosen at start on a software OpenGL driver or
//   without OpenGL, see RenderPathChoice) the decode thread scales the
//   planes of each frame to the widget's size; the paint converts them to
//   RGB without scaling (libswscale's fast converter) and blits the picture.
//   No OpenGL widget exists, so the window is composed by the plain raster
//   backing store.
// - On the OpenGL path a child GlVideoView draws with GlVideoPainter: the
//   textures are written in place, and a widget clearly smaller than the
//   picture gets planes already scaled to its size by the decode thread.
//   The selection frame is drawn without QPainter; a QPainter pass over
//   the GL surface runs only while an overlay is shown.
// A surface that is hidden or whose window is minimised keeps no frames
// and draws nothing. A lost or failed OpenGL context moves the surface (and
// every later one) to the raster path with one log line.
//
// storeFrame() may run on any thread; everything else in the GUI thread.
#pragma once

#include "media/FramePool.h"
#include "media/FrameScaler.h"
#include "media/GlVideoPainter.h"
#include "media/RenderPathChoice.h"

#include <QImage>
#include <QWidget>

#include <atomic>
#include <mutex>

class GlVideoView;
class QPainter;

class VideoSurface : public QWidget
{
    Q_OBJECT

public:
    enum Mode {
        Stopped = 1, // frames are ignored, the surface is black
        Running = 2, // frames are kept and drawn
        Held = 3,    // frames are ignored, the last picture stays
    };

    explicit VideoSurface(QWidget *parent = nullptr);
    ~VideoSurface() override;

    RenderPathChoice::Path path() const { return RenderPathChoice::Path(m_path.load()); }
    // Frames are accepted: the surface has its size and, on the OpenGL
    // path, its shader program.
    bool isDrawReady() const { return m_ready.load(); }
    // The surface can draw: on the OpenGL path its context exists.
    bool isValid() const;
    // Paints (taking the next waiting frame) and returns what the surface
    // shows, overlays included, child widgets not.
    QImage grabFramebuffer();

    // Any thread. Keeps one decoded frame (FrameBuffer's layout) while the
    // surface runs, is ready and is on screen, prepared for the screen as
    // the path wants it. False only for a frame that is refused (too short,
    // pitch differs from the width, or it could not be converted).
    bool storeFrame(const char *data, qint64 length, int width, int height);

    const FramePool &framePool() const { return m_pool; }
    // Size, as delivered, of the picture on screen; invalid when none.
    QSize pictureSize() const { return m_pictureSize; }
    bool hasPicture() const;
    // Frames let go because the surface was not on screen.
    quint64 skippedFrames() const { return m_skipped.load(); }
    bool isOnScreen() const { return m_onScreen.load(); }

    // Repaints the widget that draws (the OpenGL view on that path).
    void requestPaint();
    // Waiting frames and the picture on screen go; the next paint draws
    // black (the surface is about to show another stream).
    void discardPictures();
    // Reads again whether the surface is on screen (shown, its window shown,
    // exposed and not minimised) and returns it.
    bool refreshOnScreen();

    // Measurements: called in the GUI thread with every frame a paint takes.
    using PaintProbe = void (*)(VideoSurface *surface, const FrameBuffer &frame);
    static void setPaintProbe(PaintProbe probe);

    // Called by the OpenGL view.
    void glInitialize();
    void glResize(int w, int h);
    void glPaint();
    void checkGl();

protected:
    Mode mode() const { return Mode(m_mode.load()); }
    // Stopped and Running discard the waiting frames and the picture on
    // screen; Held keeps the picture.
    void setMode(Mode mode);
    // Held to Running, keeping the picture on screen (a paused stream goes on).
    void resumeRunning();
    // The decode threads keep frames as delivered (for overlays written
    // into the picture); the paint prepares them.
    void setKeepRawFrames(bool keep);
    // Releases the OpenGL objects (the context stays); nothing is accepted
    // until the next resize sets them up again.
    void releaseGraphics();

    // Hooks, GUI thread.
    // Before a frame as delivered is drawn (it may be written to).
    virtual void prepareRawFrame(FrameBuffer &frame);
    // After every paint of a running surface: whether it drew a new frame.
    virtual void framePainted(bool newFrame);
    // The selection frame: a one-pixel rectangle as QPainter::drawRect
    // strokes it; an invalid colour draws none.
    virtual QColor outlineColour() const;
    virtual QRect outlineRect() const;
    // Whether overlays need a QPainter pass, and the pass itself.
    virtual bool overlaysShown() const;
    virtual void paintOverlays(QPainter &painter, bool picture);
    // Where a picture of that size (as delivered; invalid before the first)
    // goes in the widget, in widget pixels: the whole widget, stretched, by
    // default. Frames are prepared for this area's size; call
    // pictureAreaChanged() when the answer changes for another reason than
    // a resize or a new picture size.
    virtual QRect pictureArea(QSize picture) const;
    void pictureAreaChanged();
    // The surface came on screen or left it.
    virtual void onScreenChanged(bool onScreen);
    // Whether the OpenGL view's context can draw (made and not lost).
    virtual bool glContextUsable() const;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool storePrepared(const char *data, int width, int height);
    // GUI thread, under the pool mutex: makes the frame the picture on screen.
    void takeRaster(FrameBuffer &frame);
    // Raster path, after the pool's lock: the taken planes become m_picture.
    void convertShownPlanes();
    void takeGl(FrameBuffer &frame);
    QSize targetSize() const;
    void setPictureSize(QSize size);
    void setOnScreen(bool on);
    void fallBackToRaster(const char *reason);

    // Read by the decode threads, written by the GUI thread.
    std::atomic<int> m_path{RenderPathChoice::Raster};
    std::atomic<int> m_mode{Stopped};
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_onScreen{false};
    std::atomic<bool> m_keepRaw{false};
    std::atomic<quint32> m_target{0}; // device pixels, width << 16 | height
    std::atomic<quint64> m_skipped{0};

    FramePool m_pool; // locks itself; shared with the decode threads
    std::mutex m_scalerMutex;
    FrameScaler m_scaler; // guarded by m_scalerMutex

    // GUI thread only from here on.
    GlVideoView *m_glView = nullptr; // child, OpenGL path only
    GlVideoPainter m_gl;
    FrameScaler m_paintScaler; // raster path: planes to RGB in the paint
    QByteArray m_shownPlanes;  // raster path: the planes of the picture on screen
    QSize m_shownPlanesSize;
    QImage m_picture; // raster path: the picture on screen
    QSize m_pictureSize;
    bool m_glChecked = false; // the view's context was found made once
};
