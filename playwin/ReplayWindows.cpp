/*
 * Installs two factories that each build a replay window as a child of the given page and wrap it
 * in a ReplayWindow handle; the device window's preparation hook is stored first. The handle
 * passes stop and cleanup calls on to its window for as long as that window exists.
 */
#include "playwin/ReplayWindows.h"

#include "common/ReplayWindow.h"
#include "playwin/LocalVideoReplayWnd.h"
#include "playwin/RecordWnd.h"

#include <QPointer>

namespace {

// The page's handle on its window; the window itself is a child of the page.
class ReplayWindowHandle : public ReplayWindow
{
public:
    explicit ReplayWindowHandle(ReplayWnd *window)
        : m_window(window)
    {}
    QWidget *widget() override { return m_window; }
    void stopAllReplay() override
    {
        if (m_window)
            m_window->stopAllReplay();
    }
    void cleanup() override
    {
        if (m_window)
            m_window->cleanup();
    }

private:
    // A QPointer turns null once the window is destroyed. After that, widget() returns null and
    // both forwarding calls do nothing.
    QPointer<ReplayWnd> m_window;
};

} // namespace

void installReplayWindowFactories(std::function<void()> prepareDevicePlayback)
{
    ReplayWnd::setPrepareDevicePlayback(std::move(prepareDevicePlayback));
    setLocalReplayWindowFactory([](QWidget *page) -> ReplayWindow * {
        return new ReplayWindowHandle(new LocalVideoReplayWnd(page));
    });
    setDeviceReplayWindowFactory([](QWidget *page) -> ReplayWindow * {
        return new ReplayWindowHandle(new RecordWnd(page));
    });
}
