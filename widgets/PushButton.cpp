/*
 * Paints a QPushButton from skin images. The enter, leave, press and release handlers set m_look
 * and repaint, and paintEvent picks the image from m_look. A left press released inside the button
 * emits clicked(false).
 */
#include "widgets/PushButton.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{}

void PushButton::setCaption(const QString &caption)
{
    setText(caption);
    // QPushButton's text is set too, but paintEvent draws m_caption.
    m_caption = caption;
}

void PushButton::setSkinImage(const QString &basePath)
{
    m_imageBase = basePath;
    QSize size = QImageReader(basePath).size();
    if (!size.isValid())
        size = QSize(0, 0);
    // An unreadable image gives an invalid size, which becomes 0 by 0 instead.
    setFixedSize(size);
}

void PushButton::enterEvent(QEvent *)
{
    m_look = Hover;
    update();
}

void PushButton::leaveEvent(QEvent *)
{
    // Leaving resets the look even while a press is pending.
    m_look = Normal;
    update();
}

void PushButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_look = Pressed;
    update();
}

void PushButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    // A release outside keeps m_pressed set and emits nothing, so the press stays pending.
    if (rect().contains(event->pos())) {
        m_pressed = false;
        m_look = Hover;
        update();
        emit clicked(false);
    }
}

void PushButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!painter.isActive())
        return;
    const QString file
            = m_imageBase + (m_look == Normal ? QStringLiteral(".png") : QStringLiteral("A.png"));
    const QPixmap image(file);
    if (!image.isNull())
        painter.drawPixmap(rect(), image);
    const QFontMetrics metrics(painter.font());
    // For a width of 80 and a caption advance of 40, x is 20; y centres the text height the same
    // way, and the default QTextOption draws from that top-left point.
    const int x = (width() - metrics.horizontalAdvance(m_caption)) / 2;
    const int y = (height() - (metrics.ascent() + metrics.descent())) / 2;
    painter.drawText(QRectF(x, y, width(), height()), m_caption, QTextOption());
}
