// Decides, at each paint, about the wait animation and the stall report.
//
// The wait animation shows at the first paint without a frame and after more
// than the wait time without one; it hides with the next drawn frame. A stall
// (more than the timeout without a frame) is reported once, and only while a
// watch runs: after a frame was drawn or after restart(). The live renderer
// uses kStallMs for both; the playback renderer waits 10 s and reports at
// 15 s. GUI thread only.
#pragma once

#include <QtGlobal>

class RenderStallMonitor
{
public:
    static constexpr qint64 kStallMs = 10000;

    explicit RenderStallMonitor(qint64 waitMs = kStallMs, qint64 timeoutMs = kStallMs)
        : m_waitMs(waitMs)
        , m_timeoutMs(timeoutMs)
    {}

    struct Actions
    {
        bool showWait = false;
        bool hideWait = false;
        bool reportTimeout = false;
    };

    // A frame was drawn at nowMs.
    Actions frameDrawn(qint64 nowMs, bool waitVisible);
    // A paint found no frame to draw at nowMs.
    Actions noFrame(qint64 nowMs, bool waitVisible);
    // Whether a paint without a frame at nowMs would change anything (show
    // the wait animation or report a stall).
    bool paintDue(qint64 nowMs, bool waitVisible) const;
    // Forget the last frame (a new stream starts).
    void reset() { m_lastFrameMs = 0; }
    // The renderer is back on screen after frames were let go unseen: a
    // watch that was running starts again from nowMs.
    void resume(qint64 nowMs)
    {
        if (m_lastFrameMs != 0)
            m_lastFrameMs = nowMs;
    }

    // The watch starts (again) at nowMs, as if a frame had been drawn then.
    void restart(qint64 nowMs) { m_lastFrameMs = nowMs; }

    qint64 lastFrameMs() const { return m_lastFrameMs; }

private:
    qint64 m_waitMs;
    qint64 m_timeoutMs;
    qint64 m_lastFrameMs = 0; // 0 = none since start or since the last report
};
