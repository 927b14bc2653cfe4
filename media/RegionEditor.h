// Privacy rectangles on the renderer: up to four, edited with forwarded
// mouse messages, loaded from and read back to the device's text
// "x,y,w,h;x,y,w,h;..." in picture coordinates. Widget pixels otherwise.
// GUI thread only; no widget, so it is tested on its own.
#pragma once

#include <QByteArray>
#include <QPolygon>
#include <QSize>
#include <QVector>

#include <array>

class RegionEditor
{
public:
    static constexpr int kMaxRegions = 4;
    // Smallest side (exclusive) of a rectangle that is kept.
    static constexpr int kMinSide = 10;

    enum State { Empty = 0, Started = 1, Dragging = 2, Finished = 3 };

    // Forwarded mouse messages; the same numbers plus 1024 are handled alike.
    enum Message {
        MsgMove = 512,
        MsgLeftDown = 513,
        MsgLeftUp = 514,
        MsgWheel = 522,
        MsgLeave = 675,
        MsgVariantOffset = 1024,
    };

    struct Region
    {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        int state = Empty;
    };

    // Size of the drawing surface (the last resize); 0 x 0 = not known yet.
    void setSurfaceSize(int width, int height);
    QSize surfaceSize() const { return QSize(m_width, m_height); }

    // 1 switches editing on (other values mean 0). Switching on while on
    // changes nothing; otherwise every rectangle is cleared. Returns the new value.
    int setEditing(int on);
    int editing() const { return m_editing; }

    int clear();

    // Loads "x,y,w,h;..." (count groups, at most four) scaled from the
    // frame's size to the surface. With no usable frame yet (height <= 10)
    // the text is kept for pendingText() and -1 is returned.
    int setRegions(const char *text, int count, QSize frame);
    // Appends "x,y,w,h;" for every finished rectangle, in picture coordinates.
    void appendRegionsText(QByteArray *text, QSize frame) const;

    // Packed position: x in the low 16 bits (signed), y in the high 16 bits.
    static qint32 packPosition(int x, int y);
    int onMouse(int message, quintptr wordParam, qint32 position);

    // Called by the paint with the size of the frame it draws: applies a
    // text that waited for a frame, pulls the rectangle being dragged inside
    // the surface and returns the outlines to draw (widget pixels; the one
    // being dragged first, then every finished one).
    QVector<QPolygon> prepareDraw(QSize frame);

    const Region &region(int index) const { return m_regions[size_t(index)]; }
    int currentIndex() const { return m_index; }
    int finishedCount() const { return m_count; }
    // -1 while a text waits for a frame, 1 once scaled, 0 before any text.
    int scaleState() const { return m_scale; }

private:
    int firstFreeIndex() const;
    void clearRegion(Region &r);
    void removeAt(int x, int y);
    static QPolygon outline(const Region &r);

    std::array<Region, kMaxRegions> m_regions{};
    int m_editing = 0;
    int m_index = 0;
    int m_count = 0; // finished rectangles
    QByteArray m_text;
    int m_textCount = 0;
    int m_scale = 0;
    int m_width = 0;
    int m_height = 0;
};
