/*
 * Records where a top-level window was shown and, at 0, 100, 300 and 800 milliseconds afterwards,
 * moves it back there if Qt's recorded position has become the screen corner.
 */
#include "widgets/WindowPlacement.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

void keepShownPosition(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const QPoint shownAt = window->pos();
    // The guard is null once the window is deleted, so a late timer touches nothing.
    const QPointer<QWidget> guard(window);
    // The wrong record arrives with the window manager's first answers.
    for (int delayMs : {0, 100, 300, 800}) {
        QTimer::singleShot(delayMs, window, [guard, shownAt] {
            // Moves only when the record is exactly (0, 0) and differs from the shown position, so
            // a window shown at the corner is never moved.
            if (guard && guard->isVisible() && guard->pos() != shownAt
                && guard->pos() == QPoint(0, 0))
                guard->move(shownAt);
        });
    }
}
