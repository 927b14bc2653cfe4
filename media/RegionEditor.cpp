/*
 * Keeps up to four privacy rectangles in widget pixels and edits them from forwarded mouse
 * messages. A press starts the slot at m_index, moves drag its far corner, and a release keeps it
 * as Finished if it is big enough; a release also clears the rectangles under it, and m_count
 * tracks the finished ones. setRegions scales the device text from frame to surface size, and
 * appendRegionsText scales back with the same rounding. prepareDraw, called by the paint, loads
 * text that waited for a frame. Mouse edits and loads need setSurfaceSize first.
 */
#include "media/RegionEditor.h"

#include <QList>

#include <algorithm>
#include <cstdlib>

void RegionEditor::setSurfaceSize(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

int RegionEditor::setEditing(int on)
{
    const int value = on == 1 ? 1 : 0;
    if (value == 1 && m_editing == 1)
        return m_editing;
    clear();
    m_editing = value;
    return m_editing;
}

int RegionEditor::clear()
{
    for (auto &r : m_regions)
        clearRegion(r);
    m_index = 0;
    m_count = 0;
    return 0;
}

void RegionEditor::clearRegion(Region &r)
{
    r = Region();
}

// A slot counts as free when all four coordinates are 0, whatever its state; with none free the
// search falls back to slot 0.
int RegionEditor::firstFreeIndex() const
{
    for (int i = 0; i < kMaxRegions; ++i) {
        const Region &r = m_regions[size_t(i)];
        if (r.x1 == 0 && r.y1 == 0 && r.x2 == 0 && r.y2 == 0)
            return i;
    }
    return 0;
}

void RegionEditor::removeAt(int x, int y)
{
    // Left and top edges count as inside, right and bottom edges do not, and a point exactly on a
    // rectangle's top-left corner leaves that rectangle alone.
    for (auto &r : m_regions) {
        const int left = std::min(r.x1, r.x2);
        const int right = std::max(r.x1, r.x2);
        const int top = std::min(r.y1, r.y2);
        const int bottom = std::max(r.y1, r.y2);
        const bool inside = left <= x && x < right && top <= y && y < bottom;
        if (!inside || (left == x && top == y))
            continue;
        // Only finished rectangles are counted.
        if (r.state == Finished)
            --m_count;
        clearRegion(r);
    }
}

qint32 RegionEditor::packPosition(int x, int y)
{
    // (5, -2) packs to 0xFFFE0005; onMouse unpacks it with the same sign extension.
    return qint32((quint32(quint16(qint16(y))) << 16) | quint16(qint16(x)));
}

int RegionEditor::onMouse(int message, quintptr, qint32 position)
{
    if (m_editing == 0 || m_width <= 0 || m_height <= 0)
        return 0;
    // For example, 1538 folds back to MsgLeftUp (514).
    if (message >= MsgMove + MsgVariantOffset)
        message -= MsgVariantOffset;
    int x = qint16(quint32(position) & 0xFFFF);
    int y = qint16(quint32(position) >> 16);
    Region &e = m_regions[size_t(m_index)];

    // With four finished rectangles nothing new starts; a release only clears the rectangles under
    // it and points m_index at a freed slot.
    if (m_count == kMaxRegions) {
        if (message == MsgLeftUp) {
            removeAt(x, y);
            m_index = firstFreeIndex();
        }
        return 0;
    }

    // Release and leave on a slot never pressed return before the removal step; wheel messages do
    // not.
    if (message == MsgLeftUp && e.state == Empty)
        return 0;
    if (message == MsgLeave && e.state == Empty)
        return 0;
    if (message == MsgWheel || message == MsgLeave) {
        e.x2 = x;
        e.y2 = y;
    }

    x = std::clamp(x, 0, m_width);
    y = std::clamp(y, 0, m_height);

    switch (message) {
    case MsgMove:
        // The first move turns Started into Dragging, so a press and release without moving keeps
        // no rectangle.
        if (e.state == Started || e.state == Dragging) {
            e.x2 = x;
            e.y2 = y;
            e.state = Dragging;
        }
        break;
    case MsgLeftDown:
        if (e.state == Empty) {
            e.x1 = x;
            e.y1 = y;
            e.state = Started;
        }
        break;
    case MsgLeftUp:
    case MsgWheel:
    case MsgLeave:
        removeAt(x, y);
        if (e.state != Dragging)
            break;
        // Both sides must exceed kMinSide: an 11-pixel side is kept, a 10-pixel one cleared.
        if (std::abs(e.x1 - e.x2) > kMinSide && std::abs(e.y1 - e.y2) > kMinSide) {
            e.state = Finished;
            ++m_count;
        } else {
            clearRegion(e);
        }
        m_index = firstFreeIndex();
        break;
    default:
        break;
    }
    return 0;
}

// value * to / from, to the nearest whole number (halves away from zero).
static int scaled(qint64 value, qint64 to, qint64 from)
{
    // Half the divisor is added to the doubled product: scaled(5, 3, 2) is (30 + 2) / 4 = 8, and
    // scaled(-5, 3, 2) is -8 by the mirrored branch.
    const qint64 product = value * to;
    return int(product >= 0 ? (2 * product + from) / (2 * from)
                            : -((-2 * product + from) / (2 * from)));
}

int RegionEditor::setRegions(const char *text, int count, QSize frame)
{
    if (!text || count > kMaxRegions)
        return -1;
    // Kept (cut to 255 bytes) with the count, so prepareDraw can load them again once a frame is
    // known.
    m_text = QByteArray(text).left(255);
    m_textCount = count;
    if (frame.height() <= kMinSide || frame.width() <= 0) {
        m_scale = -1;
        return -1;
    }
    m_scale = 1;

    QList<int> numbers;
    // Commas and semicolons both separate numbers; at most 16 are read (four groups), each from
    // its first 7 characters.
    for (const QByteArray &token : m_text.split(',')) {
        for (const QByteArray &part : token.split(';')) {
            if (part.isEmpty())
                continue;
            if (numbers.size() == 16)
                break;
            numbers.append(std::atoi(part.left(7).constData()));
        }
    }

    const int fw = frame.width();
    const int fh = frame.height();
    for (int i = 0; i < count && 4 * i + 3 < numbers.size(); ++i) {
        const int x = numbers[4 * i];
        const int y = numbers[4 * i + 1];
        const int w = numbers[4 * i + 2];
        const int h = numbers[4 * i + 3];
        if (w <= kMinSide || h <= kMinSide)
            continue;
        // Groups before this one stay loaded, and m_scale stays 1, so prepareDraw does not retry.
        if (m_width <= 0 || m_height <= 0)
            return -1;
        Region &r = m_regions[size_t(i)];
        const bool wasFinished = r.state == Finished;
        // Corners scaled to the nearest pixel, both ways (see
        // appendRegionsText), so a mask saved and drawn again stays put
        // instead of shrinking with every save.
        r.x1 = scaled(x, m_width, fw);
        // The far corner is scaled from x + w: x = 100, w = 200 on a 704-wide frame drawn 352 wide
        // gives x1 = 50, x2 = 150.
        r.x2 = scaled(qint64(x) + w, m_width, fw);
        r.y1 = scaled(y, m_height, fh);
        r.y2 = scaled(qint64(y) + h, m_height, fh);
        r.state = Finished;
        if (!wasFinished)
            ++m_count;
        m_index = firstFreeIndex();
    }
    return 0;
}

void RegionEditor::appendRegionsText(QByteArray *text, QSize frame) const
{
    // Corners are normalised and scaled back, then w and h are taken as differences: 50..150 on
    // 352 gives x = 100, w = 200 on 704. The text is appended to, not replaced.
    if (!text || m_width <= 0 || m_height <= 0)
        return;
    const qint64 fw = frame.width();
    const qint64 fh = frame.height();
    for (const Region &r : m_regions) {
        if (r.state != Finished)
            continue;
        const qint64 x = scaled(std::min(r.x1, r.x2), fw, m_width);
        const qint64 y = scaled(std::min(r.y1, r.y2), fh, m_height);
        const qint64 w = scaled(std::max(r.x1, r.x2), fw, m_width) - x;
        const qint64 h = scaled(std::max(r.y1, r.y2), fh, m_height) - y;
        text->append(QByteArray::number(x) + ',' + QByteArray::number(y) + ','
                     + QByteArray::number(w) + ',' + QByteArray::number(h) + ';');
    }
}

QPolygon RegionEditor::outline(const Region &r)
{
    QPolygon polygon;
    polygon << QPoint(r.x1, r.y1) << QPoint(r.x2, r.y1) << QPoint(r.x2, r.y2) << QPoint(r.x1, r.y2);
    return polygon;
}

QVector<QPolygon> RegionEditor::prepareDraw(QSize frame)
{
    QVector<QPolygon> outlines;
    if (m_editing != 1)
        return outlines;
    if (m_scale == -1 && frame.width() > kMinSide && frame.height() > kMinSide)
        setRegions(m_text.constData(), m_textCount, frame);

    Region &e = m_regions[size_t(m_index)];
    // References to the smaller and larger coordinates let the clamp change the stored corners in
    // place: the minimum is raised to 1, the maximum lowered to the surface size.
    if (e.state == Dragging) {
        int &minX = e.x1 <= e.x2 ? e.x1 : e.x2;
        int &maxX = e.x1 <= e.x2 ? e.x2 : e.x1;
        int &minY = e.y1 <= e.y2 ? e.y1 : e.y2;
        int &maxY = e.y1 <= e.y2 ? e.y2 : e.y1;
        if (minX <= 0)
            minX = 1;
        if (maxX >= m_width)
            maxX = m_width;
        if (minY <= 0)
            minY = 1;
        if (maxY >= m_height)
            maxY = m_height;
        outlines.append(outline(e));
    }
    for (const Region &r : m_regions) {
        if (r.state == Finished)
            outlines.append(outline(r));
    }
    return outlines;
}
