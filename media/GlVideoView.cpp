/*
 * Routes the OpenGL widget's GL callbacks to its VideoSurface parent, which does all the drawing.
 */
#include "media/GlVideoView.h"

#include "media/VideoSurface.h"

GlVideoView::GlVideoView(VideoSurface *surface)
    : QOpenGLWidget(surface)
    , m_surface(surface)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setFocusPolicy(Qt::NoFocus);
    // Partial updates keep the framebuffer contents between paints instead of discarding them.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

void GlVideoView::initializeGL()
{
    m_surface->glInitialize();
}

void GlVideoView::resizeGL(int w, int h)
{
    m_surface->glResize(w, h);
}

void GlVideoView::paintGL()
{
    m_surface->glPaint();
}

void GlVideoView::resizeEvent(QResizeEvent *event)
{
    // The context is made at the first resize of a shown widget.
    QOpenGLWidget::resizeEvent(event);
    m_surface->checkGl();
}
