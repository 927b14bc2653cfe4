// The OpenGL widget inside a VideoSurface on the OpenGL path: it fills the
// surface, lets mouse events through to it and hands its GL calls
// (initializeGL, resizeGL, paintGL) to the surface.
#pragma once

#include <QOpenGLWidget>

class VideoSurface;

class GlVideoView : public QOpenGLWidget
{
    Q_OBJECT
public:
    explicit GlVideoView(VideoSurface *surface);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    VideoSurface *m_surface = nullptr; // the parent
};
