/*
 * A frameless dialog base with a light grey palette background. A left press starts a drag that
 * moves the dialog with the cursor at a fixed offset, a release of any button ends it, and each
 * paint draws the title strip image.
 */
#include "widgets/DropShadowWidget.h"

#include "common/Globals.h"
#include "widgets/WindowPlacement.h"

#include <QMouseEvent>
#include <QPainter>

DropShadowWidget::DropShadowWidget(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(235, 235, 235));
    setPalette(pal);
    setAutoFillBackground(true);
}

DropShadowWidget::~DropShadowWidget() = default;

void DropShadowWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base showEvent so it sees the dialog already shown.
    keepShownPosition(this);
}

void DropShadowWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = true;
    // The offset is taken for every button, but only a left press sets m_dragging.
    m_dragOffset = event->globalPos() - pos();
}

void DropShadowWidget::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void DropShadowWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_dragOffset);
}

void DropShadowWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!painter.isActive())
        return;
    // The strip is loaded from disk on every paint and stretched to the full width at 27 pixels
    // high; a missing file draws nothing.
    const QPixmap title(g_appDir + QStringLiteral("/Skin/Default/MainWinodw/drop_title.png"));
    if (!title.isNull())
        painter.drawPixmap(QRect(0, 0, width(), 27), title);
}
