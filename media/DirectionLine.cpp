/*
 * Holds a two-click direction line and turns it into overlay strokes: leftPress sets the start and
 * then the end, track follows the pointer in between, and strokes draws the line to the end, or to
 * the pointer while no end is set, with arrows from its midpoint.
 */
#include "media/DirectionLine.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

void DirectionLine::clear()
{
    m_start = QPoint();
    m_moving = QPoint();
    m_end = QPoint();
}

void DirectionLine::setDefault(QSize widget)
{
    // The start sits at y = 1 so it never equals (0, 0), which isSet treats as unset, even when W
    // / 2 is 0.
    m_start = QPoint(widget.width() / 2, 1);
    m_end = QPoint(widget.width() / 2, widget.height());
}

bool DirectionLine::leftPress(QPoint position)
{
    if (!m_editing)
        return false;
    if (!isSet(m_start)) {
        m_start = position;
        return true;
    }
    if (!isSet(m_end)) {
        m_end = position;
        return true;
    }
    // With both points set, further presses do nothing until clear() or setPoints().
    return false;
}

void DirectionLine::track(QPoint position)
{
    if (m_editing && isSet(m_start))
        m_moving = position;
}

OverlayStrokes DirectionLine::strokes(QSize widget) const
{
    OverlayStrokes out;
    if (!m_editing || !isSet(m_start))
        return out;
    QPoint other;
    if (isSet(m_end)) {
        other = m_end;
        out.colour = AreaEditor::kDoneColour;
    } else if (isSet(m_moving)) {
        other = m_moving;
        out.colour = AreaEditor::kEditingColour;
    } else {
        return out;
    }
    out.lines.append(QLine(m_start, other));

    const double x1 = m_start.x(), y1 = m_start.y(), x2 = other.x(), y2 = other.y();
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (length <= 0)
        return out;
    // A third of the line, capped at height / 15 (integer division): a 90-pixel line in a
    // 300-pixel-high widget gives min(30, 20) = 20.
    const double arrow = std::min(length / 3, double(widget.height() / 15));
    const QPointF middle((x1 + x2) / 2, (y1 + y2) / 2);
    // Unit perpendicular of the line: from (100, 10) to (100, 110) it is (-1, 0), so the first
    // arrow points left.
    const QPointF normal((y1 - y2) / length, (x2 - x1) / length);

    auto addArrow = [&](double sign) {
        QPointF tip = middle + sign * arrow * normal;
        tip.setX(std::clamp(tip.x(), 0.0, double(widget.width())));
        tip.setY(std::clamp(tip.y(), 0.0, double(widget.height())));
        out.lines.append(QLineF(middle, tip).toLine());
        const double angle = std::atan2(tip.y() - middle.y(), tip.x() - middle.x());
        for (double turn : {0.5, -0.5}) {
            const double a = angle + M_PI + turn;
            const QPointF head(tip.x() + arrow / 2 * std::cos(a),
                               tip.y() + arrow / 2 * std::sin(a));
            out.lines.append(QLineF(tip, head).toLine());
        }
    };
    addArrow(1.0);
    if (m_bothWays)
        addArrow(-1.0);
    return out;
}
