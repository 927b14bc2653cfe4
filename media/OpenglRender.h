// The widget that shows one live video stream.
//
// Decode threads hand frames to inputFrame(), which keeps them in a pool of
// three FrameBuffers; each paint (GUI thread) draws the oldest waiting frame
// over the whole widget through the drawing path of VideoSurface (OpenGL
// with a YUV shader, or the raster path on a software OpenGL driver). The
// renderer shows a wait animation while no frame arrives, reports a stalled
// stream once with renderTimeout(cellIndex), draws the cell's selection
// frame, and carries the editing overlays of the configuration pages
// (privacy rectangles, motion grid, area, direction line).
#pragma once

#include "media/AreaEditor.h"
#include "media/DirectionLine.h"
#include "media/MotionGrid.h"
#include "media/RegionEditor.h"
#include "media/RenderStallMonitor.h"
#include "media/VideoSurface.h"

#include <atomic>

class QLabel;
class QMouseEvent;
class QMovie;

class OpenglRender : public VideoSurface
{
    Q_OBJECT

public:
    explicit OpenglRender(QWidget *parent = nullptr);
    ~OpenglRender() override;

    // Any thread. Stores one decoded frame (see FrameBuffer for the layout).
    // Ignored while stopped, before the graphics set-up, and while the
    // widget is not on screen; a frame shorter than its size needs, or whose
    // pitch differs from its width, is refused.
    void inputFrame(const char *data, qint64 length, int width, int height);

    // GUI thread. Either state discards waiting frames and the picture on
    // screen; stopping also hides the animation.
    void setState(bool stopped);
    bool isStopped() const { return mode() == Stopped; }
    // Frames are accepted (the drawing path is set up).
    bool isGlReady() const { return isDrawReady(); }
    void showWaiting();
    bool isWaiting() const;
    void setSelected(int selected);
    bool isSelected() const { return m_selected; }
    void setCellIndex(int index) { m_cellIndex = index; }
    int cellIndex() const { return m_cellIndex; }

    // Size of the frame on screen (before any was drawn: the pool's front).
    QSize frameSize() const;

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
    void setAreaPoints(const QVector<QPoint> &points);
    void clearArea();
    void setLineEnabled(int on);
    void setLineDirection(int index);
    void setDefaultLine();
    void setLinePoints(QPoint start, QPoint end);
    void clearLine();
    void trackMouse(QMouseEvent *event);
    const AreaEditor &areaEditor() const { return m_area; }
    const DirectionLine &directionLine() const { return m_line; }

signals:
    void checked();
    void renderTimeout(int index);

public slots:
    // Stops the renderer and releases its OpenGL objects.
    void cleanup();
    // The owner's repaint timer: repaints only when a frame waits or the
    // wait animation or a stall report is due, and only on screen.
    void onUpdate();

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void prepareRawFrame(FrameBuffer &frame) override;
    void framePainted(bool newFrame) override;
    QColor outlineColour() const override;
    bool overlaysShown() const override;
    void paintOverlays(QPainter &painter, bool picture) override;
    void onScreenChanged(bool onScreen) override;

private:
    std::atomic<bool> m_refusalLogged{false}; // the first refused frame is logged

    // GUI thread only from here on.
    int m_cellIndex = -1;
    bool m_selected = false;
    QLabel *m_waitLabel = nullptr;
    QMovie *m_waitMovie = nullptr;
    RenderStallMonitor m_stall;

    RegionEditor m_regions;
    MotionGrid m_grid;
    AreaEditor m_area;
    DirectionLine m_line;
};
