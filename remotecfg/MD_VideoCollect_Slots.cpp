/*
 * Shows or hides the rows that depend on a mode combo, keyed by the index the operator picks. Some
 * handlers also check a device capability first.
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

void MD_VideoCollect_Widget::onClickedComboBoxWorkMode(int index)
{
    // The index is mapped through m_ircutModeValues to a mode value. An index out of that list,
    // such as -1 when the combo is empty, changes nothing.
    if (index >= 0 && index < m_ircutModeValues.size())
        showIrcutModeControls(m_ircutModeValues[index]);
}

void MD_VideoCollect_Widget::onClickedComboBoxExposureMode(int index)
{
    // Only index 1 shows the shutter and gain rows.
    for (const char *r : {"exposuretime", "daysystemgain", "nightsystemgain"})
        setRowVisible(r, index == 1);
}

void MD_VideoCollect_Widget::onClickedComboBoxExposureTime(int) {}
void MD_VideoCollect_Widget::onClickedComboBoxColorStyleMode(int) {}

void MD_VideoCollect_Widget::onClickedComboBoxAWBmode(int index)
{
    // Both gain rows appear only for index 6.
    setRowVisible("awbrgain", index == 6);
    setRowVisible("awbbgain", index == 6);
}

void MD_VideoCollect_Widget::onClickedComboBoxDRmode(int index)
{
    // Index 1 shows only the strength row. Index 2 also shows the start and end times. Any other
    // index hides all three.
    setRowVisible("strenthtarget", index == 1 || index == 2);
    setRowVisible("drcstart", index == 2);
    setRowVisible("drcend", index == 2);
}

void MD_VideoCollect_Widget::onClickedComboBoxDenoiseMode(int index)
{
    setRowVisible("denoiseday", index == 2);
    setRowVisible("denoisenight", index == 2);
}

void MD_VideoCollect_Widget::onClickedComboBoxLDCenable(int index)
{
    for (const char *r : {"centorx", "centory", "ratio"})
        setRowVisible(r, index == 1);
}

void MD_VideoCollect_Widget::onClickedComboBoxTVSystem(int index)
{
    // The shutter list depends on the video format, with index 0 passing true. It is only refilled
    // when advanced media config is supported.
    if (m_devCapability && m_devCapability->MEDIA_ADVANCE_CONFIG_SUPPORT)
        fillShutterList(index == 0);
}

void MD_VideoCollect_Widget::onClickedComboBoxDefogMode(int index)
{
    // Without defog support the value row is left as it is. Otherwise any mode but index 0 shows
    // it.
    if (m_devCapability && m_devCapability->video_defog)
        setRowVisible("defogvalue", index != 0);
}
