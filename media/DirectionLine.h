// The smart-analysis direction line on the renderer: a start and an end set
// by left clicks, drawn with direction arrows from its midpoint (on one or
// both sides). A point at (0, 0) counts as unset. Widget pixels.
// GUI thread only; no widget, so it is tested on its own.
#pragma once

#include "media/AreaEditor.h"

class DirectionLine
{
public:
    void setEnabled(int on) { m_editing = on; }
    int isEnabled() const { return m_editing; }
    // Combo index: 0 = both ways.
    void setDirection(int index) { m_bothWays = index == 0; }
    bool bothWays() const { return m_bothWays; }

    void clear();
    // Start (W/2, 1), end (W/2, H).
    void setDefault(QSize widget);
    // Puts a line drawn earlier back.
    void setPoints(QPoint start, QPoint end)
    {
        m_start = start;
        m_end = end;
        m_moving = QPoint();
    }

    // Left press with editing on: sets the start, then the end.
    bool leftPress(QPoint position);
    void track(QPoint position);

    QPoint start() const { return m_start; }
    QPoint end() const { return m_end; }
    QPoint moving() const { return m_moving; }

    // The line and its arrows (empty when nothing is to be drawn).
    OverlayStrokes strokes(QSize widget) const;

private:
    static bool isSet(QPoint p) { return !(p.x() == 0 && p.y() == 0); }

    int m_editing = 0;
    bool m_bothWays = true;
    QPoint m_start;
    QPoint m_moving;
    QPoint m_end;
};
