// The smart-analysis area on the renderer: a polygon of up to eight corners
// set by left clicks (an edge that would cross an earlier one is refused) and
// closed by a right click. A corner at (0, 0) counts as unset. Widget pixels.
// GUI thread only; no widget, so it is tested on its own.
#pragma once

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QSize>
#include <QVector>

#include <array>

struct OverlayStrokes
{
    QColor colour;
    QVector<QLine> lines;
};

class AreaEditor
{
public:
    static constexpr int kMaxPoints = 8;
    static const QColor kDoneColour;    // orange (236, 108, 0)
    static const QColor kEditingColour; // yellow

    void setEnabled(int on) { m_editing = on; }
    int isEnabled() const { return m_editing; }
    void setClosed(bool closed) { m_closed = closed; }
    void setPointCount(int count);
    int pointCount() const { return m_pointCount; }

    void clear();
    // Corners (1, 1), (W - 1, 1), (W - 1, H - 1), (1, H - 1).
    void setDefault(QSize widget);
    // Puts corners drawn earlier back (at most kMaxPoints; (0, 0) ends
    // them); three or more make a finished area.
    void setPoints(const QVector<QPoint> &points);

    // Left press with editing on: sets the next unset corner unless its edges
    // would cross an earlier edge. Returns whether a corner was set.
    bool leftPress(QPoint position);
    // Right press: with more than two corners set, the area is complete.
    void rightPress();
    // Mouse tracking: with corner 0 set, remembers the position.
    void track(QPoint position);

    bool isComplete() const { return m_complete; }
    QPoint point(int index) const { return m_points[size_t(index)]; }
    QPoint moving() const { return m_moving; }
    int setCount() const;

    // What the paint draws (empty lines when nothing is to be drawn).
    OverlayStrokes strokes() const;

    // Proper crossing of two segments; parallel segments never cross.
    static bool segmentsCross(QPoint a1, QPoint a2, QPoint b1, QPoint b2);

private:
    static bool isSet(QPoint p) { return !(p.x() == 0 && p.y() == 0); }

    int m_editing = 0;
    bool m_closed = false;
    bool m_complete = false;
    int m_pointCount = 0; // set by the page before editing
    std::array<QPoint, kMaxPoints> m_points{};
    QPoint m_moving;
};
