/*
 * Keeps the grid's cell text and turns forwarded mouse messages into edits of it, using the last
 * frame size seen by drawInto() to map widget pixels to cells. drawInto() walks the marked cells
 * and has writeOutline() paint each one's rectangle straight into the Y and chroma planes. Mouse
 * mapping and drawing both stay inactive until drawInto() has seen a frame at least kMinFrameSide
 * on each side and the cell text holds exactly columns times rows characters.
 */
#include "media/MotionGrid.h"

#include "media/FrameBuffer.h"

#include <algorithm>
#include <cmath>
#include <utility>

void MotionGrid::setGrid(int columns, int rows, const QByteArray &cells)
{
    m_columns = columns;
    m_rows = rows;
    m_cells = cells;
}

void MotionGrid::getGrid(QByteArray *text) const
{
    if (text)
        text->append(m_cells);
}

bool MotionGrid::gridUsable() const
{
    // The product is taken in 64 bits so large counts cannot overflow; a 16 x 9 grid needs exactly
    // 144 characters.
    return m_columns > 0 && m_rows > 0 && qint64(m_columns) * m_rows == m_cells.size();
}

void MotionGrid::onMouse(int message, quintptr, qint32 position, QSize widget)
{
    // The halves are sign-extended through qint16, so positions left of or above the widget come
    // out negative: 0x0030FFF6 gives x = -10, y = 48.
    const int x = qint16(quint32(position) & 0xFFFF);
    const int y = qint16(quint32(position) >> 16);
    const int w = widget.width();
    const int h = widget.height();

    switch (message) {
    case MsgLeftDown:
    case MsgRightDown:
        m_dragX = x;
        m_dragY = y;
        m_dragging = true;
        // Left drags mark cells '1', right drags clear them to '0'.
        m_mark = message == MsgLeftDown ? '1' : '0';
        return;
    // A right release only ends the drag; no cell is toggled.
    case MsgRightUp:
        m_dragging = false;
        return;
    default:
        break;
    }
    if (message != MsgMove && message != MsgLeftUp)
        return;
    // A left release is handled even without a preceding press, but only while the grid is shown;
    // moves count only during a drag.
    if (message == MsgLeftUp) {
        m_dragging = false;
        if (!m_visible)
            return;
    } else if (!m_dragging) {
        return;
    }
    if (!frameKnown() || !gridUsable() || w <= 0)
        return;

    const double cw = double(w) / m_columns;
    // The picture is fitted to the widget's width keeping its aspect and centred vertically: a 640
    // x 360 frame in an 800 x 600 widget with 16 x 9 cells gives cw = 50, scaledHeight = 450, ch =
    // 50 and oy = 75.
    const int scaledHeight = int(qint64(m_frameHeight) * w / m_frameWidth);
    const double ch = double(scaledHeight) / m_rows;
    const int oy = (h - scaledHeight) / 2;

    if (message == MsgMove) {
        // The rectangle between the press and the mouse; the press itself is
        // kept for the release.
        int x0 = m_dragX, x1 = x, y0 = m_dragY, y1 = y;
        if (x0 > x1)
            std::swap(x0, x1);
        if (y0 > y1)
            std::swap(y0, y1);
        // Rectangles no wider or no taller than half a cell change nothing, so a small jitter
        // while pressing does not paint.
        if (x1 - x0 <= cw / 2 || y1 - y0 <= ch / 2)
            return;
        // A cell takes the mark when its centre lies strictly inside the rectangle; each move
        // reapplies the mark from the original press, and cells the rectangle has left keep it.
        for (int i = 0; i < m_rows; ++i) {
            for (int j = 0; j < m_columns; ++j) {
                const double cx = j * cw + cw / 2;
                const double cy = i * ch + oy + ch / 2;
                if (cx > x0 && cx < x1 && cy > y0 && cy < y1)
                    m_cells[i * m_columns + j] = m_mark;
            }
        }
        return;
    }

    // Left up: a short press toggles the cell under the release point.
    if (std::abs(x - m_dragX) > cw / 2 && std::abs(y - m_dragY) > ch / 2)
        return;
    // The toggle is skipped only when the release moved more than half a cell both across and
    // down; a cell is hit by half-open bounds, '0' becomes '1' and any other character becomes
    // '0', and a release outside the picture's rows hits nothing.
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_columns; ++j) {
            const double left = j * cw;
            const double top = i * ch + oy;
            if (x >= left && x < left + cw && y >= top && y < top + ch) {
                char &cell = m_cells.data()[i * m_columns + j];
                cell = cell == '0' ? '1' : '0';
                return;
            }
        }
    }
}

MotionGrid::YuvValues MotionGrid::colourValues(quint32 colour)
{
    // Bits 31-24, 23-16 and 15-8 hold red, green and blue; the low byte is ignored.
    const int r = int((colour >> 24) & 0xFF);
    const int g = int((colour >> 16) & 0xFF);
    const int b = int((colour >> 8) & 0xFF);
    YuvValues v;
    // Results are truncated: kOutlineColour gives r = 0, g = 0, b = 255 and so luma 40, first 239
    // and second 109.
    v.luma = int(0.257 * r + 0.504 * g + 0.098 * b + 16);
    v.first = int(128 - 0.148 * r - 0.291 * g + 0.439 * b);
    v.second = int(0.439 * r - 0.368 * g - 0.071 * b + 128);
    return v;
}

void MotionGrid::writeOutline(
        char *frameData, int width, int height, int x1, int y1, int x2, int y2, quint32 colour)
{
    if (!frameData || width <= 0 || height <= 0)
        return;
    const YuvValues v = colourValues(colour);
    auto *luma = reinterpret_cast<unsigned char *>(frameData + FrameBuffer::lumaOffset());
    auto *first
            = reinterpret_cast<unsigned char *>(frameData + FrameBuffer::crOffset(width, height));
    auto *second
            = reinterpret_cast<unsigned char *>(frameData + FrameBuffer::cbOffset(width, height));
    const int cw = width / 2;
    const int ch = height / 2;

    // Rounds down to an even number, also for negatives: 5 gives 4, -1 gives -2.
    auto even = [](int value) { return value >= 0 ? value & ~1 : -((-value + 1) & ~1); };
    // The rectangle is inset by about two pixels with even corners so it lines up with the
    // half-resolution chroma: x1 = 0, y1 = 0, x2 = 40, y2 = 30 give ax = 2, ay = 2, bx = 38, by =
    // 28.
    const int ax = even(x1 + 2);
    const int ay = even(y1 + 2);
    const int bx = 2 * (x2 / 2 - 1);
    const int by = even(y2 - 2);

    auto putLuma = [&](int x, int y) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            luma[qint64(y) * width + x] = static_cast<unsigned char>(v.luma);
    };
    auto putChroma = [&](int x, int y) {
        if (x >= 0 && x < cw && y >= 0 && y < ch) {
            first[qint64(y) * cw + x] = static_cast<unsigned char>(v.first);
            second[qint64(y) * cw + x] = static_cast<unsigned char>(v.second);
        }
    };

    // Horizontal edges are two rows thick (rows 2, 3, 27 and 28 in that example); the vertical
    // edges are two columns thick and fill the rows between.
    for (int x = ax; x <= bx; ++x) {
        for (int row : {ay, ay + 1, by - 1, by})
            putLuma(x, row);
    }
    for (int y = ay + 2; y < by - 1; ++y) {
        for (int column : {ax, ax + 1, bx - 1, bx})
            putLuma(column, y);
    }

    // Chroma runs at half resolution: the example writes chroma rows 1 and 14 from x 1 to 18, and
    // chroma columns 1 and 19 from y 2 to 13.
    const int cx0 = x1 / 2 + 1;
    const int samples = (bx - ax) / 2;
    for (int k = 0; k < samples; ++k) {
        putChroma(cx0 + k, ay / 2);
        putChroma(cx0 + k, by / 2);
    }
    for (int y = ay / 2 + 1; y < by / 2; ++y) {
        putChroma(cx0, y);
        putChroma(x2 / 2 - 1, y);
    }
}

void MotionGrid::drawInto(char *frameData, int width, int height)
{
    if (!m_visible)
        return;
    // The size is recorded before the grid check, so onMouse can map positions as soon as a
    // visible grid has seen one frame.
    m_frameWidth = width;
    m_frameHeight = height;
    if (!frameKnown() || !gridUsable())
        return;
    // Cells use integer division, so leftover pixels at the right and bottom are never outlined:
    // 645 pixels in 16 columns give 40-pixel cells and 5 spare.
    const int cellWidth = width / m_columns;
    const int cellHeight = height / m_rows;
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_columns; ++j) {
            if (m_cells[i * m_columns + j] == '0')
                continue;
            const int x1 = j * cellWidth;
            const int y1 = i * cellHeight;
            writeOutline(frameData,
                         width,
                         height,
                         x1,
                         y1,
                         x1 + cellWidth,
                         y1 + cellHeight,
                         kOutlineColour);
        }
    }
}
