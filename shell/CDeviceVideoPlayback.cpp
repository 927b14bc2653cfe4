/*
 * Hosts one replay window in a margin-free horizontal layout, with one page subclass per kind of
 * window. The page owns the window handle until cleanup, and each forwarded call first checks that
 * the handle still exists.
 */
#include "shell/CDeviceVideoPlayback.h"

#include "common/ReplayWindow.h"

#include <QHBoxLayout>

CReplayHostPage::CReplayHostPage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void CReplayHostPage::setWindow(ReplayWindow *window)
{
    // reset destroys any window held before. A null window leaves the page empty and adds nothing
    // to the layout.
    m_window.reset(window);
    if (m_window && m_window->widget())
        layout()->addWidget(m_window->widget());
}

CReplayHostPage::~CReplayHostPage() = default;

void CReplayHostPage::stopAllReplay()
{
    if (m_window)
        m_window->stopAllReplay();
}

void CReplayHostPage::cleanup()
{
    if (!m_window)
        return;
    m_window->stopAllReplay();
    m_window->cleanup();
    // The window widget stays a child of the page; only the handle goes.
    m_window.reset();
}

CDeviceVideoPlayback::CDeviceVideoPlayback(QWidget *parent)
    : CReplayHostPage(parent)
{
    setWindow(createDeviceReplayWindow(this));
}

CLocalVideoPlayback::CLocalVideoPlayback(QWidget *parent)
    : CReplayHostPage(parent)
{
    setWindow(createLocalReplayWindow(this));
}
