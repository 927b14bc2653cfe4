// The widget that shows one live video stream.
//
// Decode threads hand frames to inputFrame(), which copies them into a pool
// of three FrameBuffers; each paint (GUI thread) uploads the oldest waiting
// frame as three textures (Y, U, V) and draws it with a YUV shader over the
// whole widget. The renderer shows a wait animation while no frame arrives,
// reports a stalled stream once with renderTimeout(cellIndex), draws the
// cell's selection frame, and carries the editing overlays of the
// configuration pages (privacy rectangles, motion grid, area, direction line).
#pragma once

#include "media/AreaEditor.h"
#include "media/DirectionLine.h"
#include "media/FramePool.h"
#include "media/MotionGrid.h"
#include "media/RegionEditor.h"
#include "media/RenderStallMonitor.h"

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <atomic>

class QLabel;
class QMovie;
class QPainter;

class OpenglRender : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit OpenglRender(QWidget *parent = nullptr);
    ~OpenglRender() override;

    // Any thread. Stores one decoded frame (see FrameBuffer for the layout).
    // Ignored while stopped or before the graphics set-up; a frame shorter
    // than its size needs, or whose pitch differs from its width, is refused.
    void inputFrame(const char *data, qint64 length, int width, int height);

    // GUI thread. Stopping discards waiting frames and hides the animation.
    void setState(bool stopped);
    bool isStopped() const { return m_stopped.load(); }
    bool isGlReady() const { return m_glReady.load(); }
    void showWaiting();
    bool isWaiting() const;
    void setSelected(int selected);
    bool isSelected() const { return m_selected; }
    void setCellIndex(int index) { m_cellIndex = index; }
    int cellIndex() const { return m_cellIndex; }

    // Size of the frame on screen (before any was drawn: the pool's front).
    QSize frameSize() const;
    const FramePool &framePool() const { return m_pool; }

    // Privacy rectangles (see RegionEditor).
    int setRegionEditing(int on);
    int clearRegions();
    int setRegions(const char *text, int count);
    void getRegionsText(QByteArray *text) const;
    int onRegionMouse(int message, quintptr wordParam, qint32 position);
    const RegionEditor &regionEditor() const { return m_regions; }

    // Motion grid (see MotionGrid).
    void setGrid(int columns, int rows, const QByteArray &cells);
    void getGrid(QByteArray *text) const;
    void setGridVisible(bool visible);
    void onGridMouse(int message, quintptr wordParam, qint32 position);
    const MotionGrid &motionGrid() const { return m_grid; }

    // Area and direction line (see AreaEditor, DirectionLine).
    void setAreaEnabled(int on);
    void setAreaClosed(bool closed);
    void setAreaPointCount(int count);
    void setDefaultArea();
    void clearArea();
    void setLineEnabled(int on);
    void setLineDirection(int index);
    void setDefaultLine();
    void clearLine();
    void trackMouse(QMouseEvent *event);
    const AreaEditor &areaEditor() const { return m_area; }
    const DirectionLine &directionLine() const { return m_line; }

signals:
    void checked();
    void renderTimeout(int index);

public slots:
    void cleanup();
    // The grid's repaint timer: repaints only when a frame waits or the wait
    // animation or a stall report is due.
    void onUpdate();

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    bool setupGraphics(int w, int h);
    GLuint loadShader(GLenum type, const char *source);
    GLuint createProgram(const char *vertexSource, const char *fragmentSource);
    void checkGlError(const char *step);
    void uploadFrame(FrameBuffer &frame);
    void drawPicture();
    void clearSurface();
    void paintOverlays(QPainter &painter, bool picture);

    // Written by the GUI thread, read by the decode threads.
    std::atomic<bool> m_stopped{true};
    std::atomic<bool> m_glReady{false};

    FramePool m_pool; // locks itself; shared with the decode threads
    std::atomic<bool> m_refusalLogged{false}; // the first refused frame is logged

    // GUI thread only from here on.
    int m_cellIndex = -1;
    int m_surfaceWidth = 0;
    int m_surfaceHeight = 0;
    int m_yuvStyle = 1;
    GLuint m_program = 0;
    GLuint m_vertexShader = 0;
    GLuint m_fragmentShader = 0;
    GLint m_positionAttr = 0;
    GLint m_texCoordAttr = 0;
    GLuint m_textures[3] = {0, 0, 0};
    bool m_selected = false;
    bool m_hasPicture = false; // the textures hold the frame on screen
    QSize m_pictureSize;
    QLabel *m_waitLabel = nullptr;
    QMovie *m_waitMovie = nullptr;
    RenderStallMonitor m_stall;

    RegionEditor m_regions;
    MotionGrid m_grid;
    AreaEditor m_area;
    DirectionLine m_line;
};
