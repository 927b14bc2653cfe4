#include "shell/MainWindow.h"

#include "shell/Globals.h"
#include "shell/KorvaneEvent.h"
#include "shell/Watchdog.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTimerEvent>

void MainWindow::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    if (id == m_firstRunTimer) {
        killTimer(id);
        m_firstRunTimer = 0;
        // The first-run device search starts here under local log-in.
    } else if (id == m_restoreTimer) {
        killTimer(id);
        m_restoreTimer = 0;
        onRestoreTimer();
    } else if (id == m_defaultGroupTimer) {
        killTimer(id);
        m_defaultGroupTimer = 0;
        // The device list plays the group "Default" here.
    } else if (id == m_watchdogTimer) {
        killTimer(id);
        m_watchdogTimer = 0;
        startWatchdog();
    }
}

void MainWindow::onRestoreTimer()
{
    // The live view goes full screen when it was at the last save and
    // restores what was playing; the live-view page does that once it exists.
}

void MainWindow::customEvent(QEvent *event)
{
    if (m_closing)
        return;
    switch (static_cast<int>(event->type())) {
    case EVENT_SWITCH_PAGE:
        switchToolPage(static_cast<KorvaneEvent *>(event)->payloadInt());
        break;
    default:
        break;
    }
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap title(g_appDir + QStringLiteral("/Skin/Default/MainWinodw/mw_title.png"));
    if (!title.isNull())
        painter.drawPixmap(QRect(0, 0, width(), 80), title);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    stopWatchdog();
    event->accept();
}
