/*
 * Turns paint times into wait-animation and stall-report decisions, with m_lastFrameMs as the only
 * state: frameDrawn sets it, and a reported stall zeroes it. paintDue asks the same questions as
 * noFrame without changing anything.
 */
#include "media/RenderStallMonitor.h"

RenderStallMonitor::Actions RenderStallMonitor::frameDrawn(qint64 nowMs, bool waitVisible)
{
    Actions actions;
    actions.hideWait = waitVisible;
    m_lastFrameMs = nowMs;
    return actions;
}

RenderStallMonitor::Actions RenderStallMonitor::noFrame(qint64 nowMs, bool waitVisible)
{
    Actions actions;
    const qint64 elapsedMs = nowMs - m_lastFrameMs;
    if (!waitVisible && elapsedMs > m_waitMs)
        actions.showWait = true;
    if (m_lastFrameMs != 0 && elapsedMs > m_timeoutMs) {
        m_lastFrameMs = 0;
        actions.reportTimeout = true;
    }
    return actions;
}

bool RenderStallMonitor::paintDue(qint64 nowMs, bool waitVisible) const
{
    const qint64 elapsedMs = nowMs - m_lastFrameMs;
    return (!waitVisible && elapsedMs > m_waitMs)
           || (m_lastFrameMs != 0 && elapsedMs > m_timeoutMs);
}
