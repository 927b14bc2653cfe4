#include "platform/TopMost.h"

#include <QWidget>

void setWindowTopMost(QWidget *window, bool topMost)
{
    if (!window)
        return;
    // Changing window flags hides the window; show it again at its geometry.
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    window->setGeometry(geometry);
    window->show();
}
