/*
 * Owns the widget's lifetime and its live preview. A 20 ms timer started in the constructor
 * repaints the preview of the current layout while it plays. startPreview sizes and starts the
 * view for that layout, and stopPreview stops whichever view is playing, using the copied
 * capability. A new capability is only taken after the preview has stopped.
 */
#include "remotecfg/MD_VideoCollect_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/RemoteConfigData.h"
#include "devconfig/SetTextWriter.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTime>
#include <QTimeEdit>
#include <QTimerEvent>
#include <QVBoxLayout>

MD_VideoCollect_Widget::MD_VideoCollect_Widget(QWidget *parent, const DevCapability *)
    : RemoteCfg_Widget(parent)
{
    // At 20 ms the timer repaints about fifty times a second, but only while a view is playing.
    m_timerId = startTimer(20);
}

MD_VideoCollect_Widget::~MD_VideoCollect_Widget()
{
    // The view leaves its stream while the record it plays from exists.
    stopPreview();
    // The views are deleted only after stopPreview has taken them off their stream.
    delete m_videoViewNormal;
    delete m_videoViewAdvance;
    m_videoViewNormal = m_videoViewAdvance = nullptr;
}

void MD_VideoCollect_Widget::getRemoteConfigCmd(int loginHandle)
{
    m_loginHandle = loginHandle;
    // The handle is kept for the requests that follow.
    requestBlock(CMD_MEDIA_CODE_CONFIG);
}

int MD_VideoCollect_Widget::setDevCapability(const DevCapability *dev)
{
    // A null capability changes nothing, and the running preview keeps going.
    if (!dev)
        return -1;
    // Stopping first means the stop uses the capability the preview was started with, before it is
    // replaced.
    stopPreview();
    return copyCapability(dev, m_devCapability);
}

NDX_VideoView_RmCfg *MD_VideoCollect_Widget::view() const
{
    // Only the view of the current layout is sized, started and repainted.
    return m_advancedLayout ? m_videoViewAdvance : m_videoViewNormal;
}

void MD_VideoCollect_Widget::startPreview()
{
    if (!m_devCapability || !m_groupCapture)
        return;
    if (m_advancedLayout) {
        if (m_videoViewAdvance && !m_videoViewAdvance->isPlaying()) {
            const int w = m_groupCapture->width();
            // The height keeps 16:9 for the group width minus 10. A width of 650 gives 640 * 9 /
            // 16 = 360.
            m_videoViewAdvance->setFixedHeight(qMax(1, (w - 10) * 9 / 16));
            m_videoViewAdvance->startVideo(m_devCapability.get(), 0);
        }
    } else if (m_videoViewNormal && !m_videoViewNormal->isPlaying()) {
        // Three fifths of the group, as far as the rows beside it leave
        // room: a view reaching past its group would be clipped, and a
        // clipped view never gets a whole paint for a new picture.
        const int W = m_groupCapture->width();
        int rows = m_layoutCapture->sizeHint().width();
        // The platform rows take room only when their placeholder would be visible in the group.
        if (m_platformBlank->isVisibleTo(m_groupCapture))
            rows += m_layoutPlatform->sizeHint().width();
        // With a group 1000 wide and rows 400 wide, the width is min(600, 560) = 560, never below
        // 160. The height is 550 * 9 / 16 = 309.
        const int w = qMax(160, qMin(W * 3 / 5, W - rows - 40));
        m_videoViewNormal->setFixedSize(qMax(1, w), qMax(1, (w - 10) * 9 / 16));
        m_videoViewNormal->startVideo(m_devCapability.get(), 0);
    }
}

void MD_VideoCollect_Widget::stopPreview()
{
    if (!m_devCapability)
        return;
    // Both views are checked, so a layout switch cannot leave the other one playing.
    for (NDX_VideoView_RmCfg *v : {m_videoViewAdvance, m_videoViewNormal})
        if (v && v->isPlaying())
            v->stopVideo(m_devCapability.get(), 0);
}

void MD_VideoCollect_Widget::timerEvent(QTimerEvent *event)
{
    // Timers that are not this widget's own go to the base class.
    if (event->timerId() != m_timerId) {
        RemoteCfg_Widget::timerEvent(event);
        return;
    }
    if (m_devCapability && view() && view()->isPlaying())
        view()->update();
}
