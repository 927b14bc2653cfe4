// Decides, at each paint, about the wait animation and the stall report.
//
// The wait animation shows at the first paint without a frame and after more
// than kStallMs without one; it hides with the next drawn frame. A stall is
// reported once, and only after at least one frame was drawn. GUI thread only.
#pragma once

#include <QtGlobal>

class RenderStallMonitor
{
public:
    static constexpr qint64 kStallMs = 10000;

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

    qint64 lastFrameMs() const { return m_lastFrameMs; }

private:
    qint64 m_lastFrameMs = 0; // 0 = none since start or since the last report
};
