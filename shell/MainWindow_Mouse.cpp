/*
 * Lets the frameless window be dragged and resized with the left button. Hovering with no button
 * held finds which three-pixel edge band or corner the pointer is in and sets the cursor to match.
 * A press there starts a resize; a press inside records the drag offset. Each move then drags the
 * window, or applies a resized rectangle if it fits the size limits. m_leftPressed, m_resizeRegion
 * and m_dragOffset carry the state from press to release, and every handler returns at once while
 * maximised.
 */
#include "shell/MainWindow.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QMouseEvent>
#include <QResizeEvent>

// Each band covers the edge pixel and the two inside it, and corners are tested first. With the
// top-left at (100, 100), a point at (101, 300) is only in the left band, so the result is
// RegionLeft.
int MainWindow::resizeRegionAt(const QPoint &topLeft, const QPoint &bottomRight, const QPoint &p)
{
    const bool left = p.x() >= topLeft.x() && p.x() <= topLeft.x() + 2;
    const bool right = p.x() >= bottomRight.x() - 2 && p.x() <= bottomRight.x();
    const bool top = p.y() >= topLeft.y() && p.y() <= topLeft.y() + 2;
    const bool bottom = p.y() >= bottomRight.y() - 2 && p.y() <= bottomRight.y();
    if (left && top)
        return RegionTopLeft;
    if (right && bottom)
        return RegionBottomRight;
    if (left && bottom)
        return RegionBottomLeft;
    if (right && top)
        return RegionTopRight;
    if (left)
        return RegionLeft;
    if (right)
        return RegionRight;
    if (top)
        return RegionTop;
    if (bottom)
        return RegionBottom;
    return RegionInside;
}

QRect MainWindow::resizedRect(int region,
                              const QPoint &topLeft,
                              const QPoint &bottomRight,
                              const QPoint &g,
                              const QSize &minimumSize)
{
    int x1 = topLeft.x();
    int y1 = topLeft.y();
    int x2 = bottomRight.x();
    int y2 = bottomRight.y();
    // The top and left edges move only while the remaining height or width stays above the
    // minimum. With y2 = 900 and a minimum height of 768, a pointer at y = 140 leaves y1 as it is,
    // since 760 is not above 768.
    auto moveTop = [&] {
        if (y2 - g.y() > minimumSize.height())
            y1 = g.y();
    };
    auto moveLeft = [&] {
        if (x2 - g.x() > minimumSize.width())
            x1 = g.x();
    };
    switch (region) {
    case RegionTop:
        moveTop();
        break;
    case RegionLeft:
        moveLeft();
        break;
    case RegionRight:
        // The bottom-right corner is inclusive, so an edge dragged to the pointer ends one pixel
        // before it. These edges get no minimum check here; acceptableResize turns down a result
        // that is too small.
        x2 = g.x() - 1;
        break;
    case RegionBottom:
        y2 = g.y() - 1;
        break;
    case RegionTopLeft:
        moveTop();
        moveLeft();
        break;
    case RegionBottomLeft:
        x1 = g.x();
        y2 = g.y() - 1;
        break;
    case RegionBottomRight:
        x2 = g.x() - 1;
        y2 = g.y() - 1;
        break;
    case RegionTopRight:
        x2 = g.x() - 1;
        y1 = g.y();
        break;
    default:
        break;
    }
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

bool MainWindow::acceptableResize(const QRect &rect, const QSize &desktop)
{
    // On a 1920×1080 desktop this accepts widths from 1024 to 1919 and heights from 768 to 1040.
    return rect.width() < desktop.width() && rect.height() < desktop.height() - 39
           && rect.width() >= 1024 && rect.height() >= 768;
}

void MainWindow::updateResizeRegion(const QPoint &globalPos)
{
    // Mapped to global coordinates because the pointer position passed in is global.
    const QPoint topLeft = mapToGlobal(rect().topLeft());
    const QPoint bottomRight = mapToGlobal(rect().bottomRight());
    m_resizeRegion = resizeRegionAt(topLeft, bottomRight, globalPos);
    switch (m_resizeRegion) {
    case RegionTopLeft:
    case RegionBottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case RegionBottomLeft:
    case RegionTopRight:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case RegionLeft:
    case RegionRight:
        setCursor(Qt::SizeHorCursor);
        break;
    case RegionTop:
    case RegionBottom:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    if (m_maximised)
        return;
    if (event->button() != Qt::LeftButton) {
        QMainWindow::mousePressEvent(event);
        return;
    }
    m_leftPressed = true;
    // Only a press inside stores the offset. A press on an edge keeps m_resizeRegion from the last
    // hover, so the moves that follow resize the window.
    if (m_resizeRegion == RegionInside)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_maximised)
        return;
    const QPoint g = event->globalPos();
    if (!m_leftPressed) {
        updateResizeRegion(g);
    } else if (m_resizeRegion == RegionInside) {
        move(g - m_dragOffset);
        event->accept();
    } else {
        const QPoint topLeft = mapToGlobal(rect().topLeft());
        const QPoint bottomRight = mapToGlobal(rect().bottomRight());
        const QRect wanted = resizedRect(m_resizeRegion, topLeft, bottomRight, g, minimumSize());
        if (acceptableResize(wanted, QApplication::desktop()->geometry().size()))
            setGeometry(wanted);
    }
    layoutTitleButtons();
    QMainWindow::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_maximised || event->button() != Qt::LeftButton)
        return;
    m_leftPressed = false;
    if (m_resizeRegion != RegionInside)
        setCursor(Qt::ArrowCursor);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Whoever sized the window (a screen of another size, the window
    // manager), the pages and title buttons follow.
    if (m_pages[0])
        layoutTitleButtons();
}
