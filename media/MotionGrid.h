// The motion-detection cell grid on the renderer: one character per cell,
// row by row ('0' clear, anything else marked). Marked cells are outlined
// into the picture itself before it is uploaded; the operator marks cells
// with forwarded mouse messages (drag to mark or clear many, click to toggle
// one). GUI thread only; no widget, so it is tested on its own.
#pragma once

#include <QByteArray>
#include <QSize>

class MotionGrid
{
public:
    enum Message {
        MsgMove = 512,
        MsgLeftDown = 513,
        MsgLeftUp = 514,
        MsgRightDown = 516,
        MsgRightUp = 517,
    };
    // Outline colour as 0xRRGGBB00.
    static constexpr quint32 kOutlineColour = 0xFF00;
    static constexpr int kMinFrameSide = 10;

    void setGrid(int columns, int rows, const QByteArray &cells);
    // Appends the cell text (nothing for a null buffer).
    void getGrid(QByteArray *text) const;
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    const QByteArray &cells() const { return m_cells; }
    QSize frameSize() const { return QSize(m_frameWidth, m_frameHeight); }
    bool isDragging() const { return m_dragging; }

    // Mouse editing; widget is the renderer's size, position packed as
    // x in the low 16 bits (signed) and y in the high 16 bits.
    void onMouse(int message, quintptr wordParam, qint32 position, QSize widget);

    // Before the upload of a frame while the grid is visible: remembers the
    // frame's size and outlines every marked cell into the picture. The
    // frame must have passed FrameBuffer::isValidFrame (pitch == width).
    void drawInto(char *frameData, int width, int height);

    // Writes a rectangle outline of the given colour into a packed frame
    // (Y plane, then the plane drawn as Cr, then the plane drawn as Cb).
    // Samples outside the picture are skipped.
    static void writeOutline(
            char *frameData, int width, int height, int x1, int y1, int x2, int y2, quint32 colour);
    struct YuvValues
    {
        int luma;
        int first;  // written into the plane drawn as Cr
        int second; // written into the plane drawn as Cb
    };
    static YuvValues colourValues(quint32 colour);

private:
    bool frameKnown() const
    {
        return m_frameWidth >= kMinFrameSide && m_frameHeight >= kMinFrameSide;
    }
    bool gridUsable() const;

    bool m_visible = false;
    int m_columns = 1;
    int m_rows = 1;
    QByteArray m_cells;
    bool m_dragging = false;
    char m_mark = '0';
    int m_dragX = 0; // press position of the running drag
    int m_dragY = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};
