/*
 * Keeps the corners of an analysis polygon, turning mouse input into corners and the polygon into
 * line strokes for painting. Corners fill m_points in order; the first unset one takes the next
 * click, and m_pointCount caps how many may be set. leftPress refuses a corner whose new edge or
 * closing edge would cross an existing edge. rightPress completes the area, and strokes draws the
 * set edges plus a rubber band to the tracked mouse position.
 */
#include "media/AreaEditor.h"

#include <algorithm>

const QColor AreaEditor::kDoneColour(236, 108, 0);
const QColor AreaEditor::kEditingColour(Qt::yellow);

void AreaEditor::setPointCount(int count)
{
    // Clamped to 0..8, so a count of 12 allows eight corners and a negative count allows none.
    m_pointCount = std::clamp(count, 0, kMaxPoints);
}

void AreaEditor::clear()
{
    m_points.fill(QPoint());
    m_moving = QPoint();
    m_closed = false;
    m_complete = false;
}

void AreaEditor::setDefault(QSize widget)
{
    clear();
    const int w = widget.width();
    const int h = widget.height();
    m_points[0] = QPoint(1, 1);
    m_points[1] = QPoint(w - 1, 1);
    m_points[2] = QPoint(w - 1, h - 1);
    m_points[3] = QPoint(1, h - 1);
}

void AreaEditor::setPoints(const QVector<QPoint> &points)
{
    clear();
    int n = 0;
    for (const QPoint &p : points) {
        if (n >= kMaxPoints || !isSet(p))
            break;
        m_points[size_t(n++)] = p;
    }
    m_complete = n > 2;
}

int AreaEditor::setCount() const
{
    int count = 0;
    for (int i = 0; i < m_pointCount; ++i) {
        if (isSet(m_points[size_t(i)]))
            ++count;
    }
    return count;
}

// Uses cross-product signs: each segment's ends must lie strictly on opposite sides of the other's
// line, so touching at an end or sharing a line is no crossing. Example: a1 (0,0), a2 (2,2), b1
// (0,2), b2 (2,0) give d1 -4 and d2 4, with d3 and d4 also opposite, so they cross. The products
// use qint64.
bool AreaEditor::segmentsCross(QPoint a1, QPoint a2, QPoint b1, QPoint b2)
{
    auto cross = [](QPoint o, QPoint p, QPoint q) {
        return qint64(p.x() - o.x()) * (q.y() - o.y()) - qint64(p.y() - o.y()) * (q.x() - o.x());
    };
    const qint64 d1 = cross(b1, b2, a1);
    const qint64 d2 = cross(b1, b2, a2);
    const qint64 d3 = cross(a1, a2, b1);
    const qint64 d4 = cross(a1, a2, b2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool AreaEditor::leftPress(QPoint position)
{
    if (!m_editing)
        return false;
    int i = 0;
    while (i < m_pointCount && isSet(m_points[size_t(i)]))
        ++i;
    if (i >= m_pointCount)
        return false;
    // From the fourth corner on, the new edge from the last corner and the closing edge back to
    // corner 0 are each checked against the earlier edges that share no end with them. For i 3,
    // edge 2-to-position is tested against 0-1, and position-to-0 against 1-2.
    if (i >= 3) {
        if (m_complete)
            return false;
        for (int k = 0; k <= i - 3; ++k) {
            const auto &p = m_points;
            if (segmentsCross(p[size_t(i - 1)], position, p[size_t(k)], p[size_t(k + 1)]))
                return false;
            if (segmentsCross(position, p[0], p[size_t(k + 1)], p[size_t(k + 2)]))
                return false;
        }
    }
    m_points[size_t(i)] = position;
    return true;
}

void AreaEditor::rightPress()
{
    if (m_editing && setCount() > 2)
        m_complete = true;
}

void AreaEditor::track(QPoint position)
{
    if (m_editing && isSet(m_points[0]))
        m_moving = position;
}

OverlayStrokes AreaEditor::strokes() const
{
    OverlayStrokes out;
    if (!m_editing)
        return out;
    // Closed areas draw four corners, completed ones only their set corners, and others up to the
    // page's count. The colour is orange only when all n corners are set.
    int n = m_closed ? 4 : m_complete ? setCount() : m_pointCount;
    n = std::min(n, kMaxPoints);
    bool allSet = n > 0;
    for (int i = 0; i < n; ++i)
        allSet = allSet && isSet(m_points[size_t(i)]);
    out.colour = allSet ? kDoneColour : kEditingColour;

    const auto &p = m_points;
    // Each set corner joins the next, and the last pair also closes back to corner 0. At the first
    // unset successor, from the third corner on, the rubber band runs to the mouse and back to
    // corner 0; before that, it only runs to the mouse once a position is tracked.
    for (int i = 0; i <= n - 2; ++i) {
        if (!isSet(p[size_t(i)]))
            break;
        if (isSet(p[size_t(i + 1)])) {
            out.lines.append(QLine(p[size_t(i)], p[size_t(i + 1)]));
            if (i == n - 2)
                out.lines.append(QLine(p[size_t(i + 1)], p[0]));
        } else if (i > 1) {
            out.lines.append(QLine(p[size_t(i)], m_moving));
            out.lines.append(QLine(m_moving, p[0]));
        } else if (isSet(m_moving)) {
            out.lines.append(QLine(p[size_t(i)], m_moving));
        }
    }
    return out;
}
