/*
 * Fills the video capture page from the videoCode block of RemoteConfigData, building the widgets
 * on the first call. onRefreshUI fills the IR-cut rows when the camera supports them. For IPC type
 * 100 it then fills only the video-format form; for types 101 and 102 it fills the image rows and,
 * with advanced support, calls refreshAdvanced. Other types leave the image rows as built. Nothing
 * is sent to the camera here.
 */
#include "remotecfg/MD_VideoCollect_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/RemoteConfigData.h"
#include "devconfig/SetTextWriter.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/MD_VideoCollect_Parts.h"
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

namespace vc = videocollect;

void MD_VideoCollect_Widget::onRefreshUI()
{
    // Without a capability nothing can be built, so the page waits for a later call.
    if (!m_devCapability)
        return;
    // The widgets are built once; later refreshes reuse them.
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    const DevCapability &cap = *m_devCapability;
    const VideoCodeBlock &v = RemoteConfigData::instance()->videoCode;
    if (cap.ircut_setting) {
        QComboBox *luma = combo("ircutluma");
        // Example: "10,20,30," splits into 10, 20, 30 and an empty piece, which removeLast drops,
        // leaving the list Disable, 10, 20, 30. m_hasLumaList then decides whether the luma row is
        // shown and filled.
        if (cap.IRCUT_LUMA_CTL && !v.m_IrcutLumaList_cap.empty()) {
            QStringList pieces = vc::q(v.m_IrcutLumaList_cap).split(QLatin1Char(','));
            pieces.removeLast();
            luma->clear();
            luma->addItem(vc::item(QT_TRANSLATE_NOOP("QWidget", "Disable")));
            luma->addItems(pieces);
            m_hasLumaList = true;
        } else {
            m_hasLumaList = false;
        }
        // Runs before the combo's index is set and passes the camera's mode value.
        showIrcutModeControls(v.m_IrcutMode_cap);
        // A mode the list does not offer is shown as it is and goes back
        // unchanged, never as the first item's mode.
        const int at = m_ircutModeValues.indexOf(v.m_IrcutMode_cap);
        // indexOf finds the value's place. For example, without the active mode, value 2 sits at
        // place 1.
        if (at >= 0)
            combo("ircutmode")->setCurrentIndex(at);
        else
            showUnlistedValue(combo("ircutmode"), QString::number(v.m_IrcutMode_cap));
        rememberValue("ircutmode", v.m_IrcutMode_cap);
        setComboIndex("colortoblack", v.m_soft_pr_luma_day_to_night_cap);
        if (m_hasLumaList)
            setComboIndex("ircutluma", v.m_IrcutLuma_cap);
        setComboIndex("blacktocolor", v.m_SoftPhotoresistanceSensitivity_cap);
        setComboIndex("ircutdelay", v.m_IrcutDelayValue_cap);
        setComboIndex("keepcolor", v.m_IrcutKeepColor_cap);
        // One loop over name and field pairs fills both night time edits, then leaves both
        // disabled.
        for (const auto &t : {std::make_pair("nightstart", &v.m_IrcutNightStartTime_cap),
                              std::make_pair("nightend", &v.m_IrcutNightEndTime_cap)}) {
            setTimeRow(t.first, *t.second);
            timeEdit(t.first)->setEnabled(false);
        }
    }
    // IPC type 100 fills only the video-format form and returns, skipping the image and advanced
    // rows.
    if (m_ipctype == 100) {
        showPlatformForm(true);
        QComboBox *production = combo("videoproduction");
        production->clear();
        // The production combo ends up holding one item: the camera's format text.
        production->addItem(vc::q(v.m_VideoFormat_capsd));
        setSliderRow("nbrightness", v.m_Brightness_capsd);
        setSliderRow("saturationcb", v.m_SaturationCb_capsd);
        setSliderRow("saturationcr", v.m_SaturationCr_capsd);
        setSliderRow("ncontrast", v.m_Contrast_capsd);
        // The offset items are the numbers 0-16 and 0-8: index and value agree.
        setComboIndex("xoffset", v.m_XOffset_capsd);
        setComboIndex("yoffset", v.m_YOffset_capsd);
        return;
    }
    // Any type other than 100, 101 or 102 stops here.
    if (m_ipctype != 101 && m_ipctype != 102)
        return;
    showPlatformForm(false);
    setSliderRow("brightness", v.m_Brightness_cap);
    setSliderRow("contrast", v.m_Contrast_cap);
    setSliderRow("saturation", v.m_Saturation_cap);
    setSliderRow("sharpness", v.m_Sharpness_cap);
    setSliderRow("backlight", v.m_BackLight_cap);
    setComboIndex("tvsystem", v.m_TVSystem_cap);
    setComboIndex("daynight", v.m_DayNight_cap);
    setComboIndex("whitebalance", v.m_WhiteBalance_cap);
    setComboIndex("switch2a", v.m_Switch2A_cap);
    setComboIndex("binningskip", v.m_BinningSkip_cap);
    setComboIndex("hflip", v.m_HFlip_cap);
    setComboIndex("vflip", v.m_VFlip_cap);
    // Any nonzero rotation selects Enable (index 1); zero selects Disable.
    if (cap.video_rotation)
        setComboIndex("corridor", v.m_Rotation_cap != 0 ? 1 : 0);
    if (cap.Prevent_Overexposure)
        setComboIndex("preventexposure", v.m_PreventOverexposure_cap != 0 ? 1 : 0);
    // The advanced group is enabled only while m_advancedReceived is set.
    if (cap.MEDIA_ADVANCE_CONFIG_SUPPORT) {
        refreshAdvanced();
        m_groupAdvance->setEnabled(m_advancedReceived);
    }
}

// Needs the rows from showAdvanceConfigUI, so it is called only under
// MEDIA_ADVANCE_CONFIG_SUPPORT.
void MD_VideoCollect_Widget::refreshAdvanced()
{
    const VideoCodeBlock &v = RemoteConfigData::instance()->videoCode;
    // The list is refilled before its index is set, because a refill resets it to "Auto". Value 0
    // ("60HZ") picks the 60 Hz list.
    fillShutterList(v.m_TVSystem_cap == 0);
    setSliderRow("aestep", v.m_AEStep_ae);
    setSliderRow("aetolerance", v.m_AETolerance_ae);
    setComboIndex("exposuremode", v.m_ExposureMode_exp);
    // The mode handlers are run here directly, with the received values.
    onClickedComboBoxExposureMode(v.m_ExposureMode_exp);
    setComboIndex("exposuretime", v.m_ExposureTime_exp);
    setSliderRow("daysystemgain", v.m_DaySystemGain_exp);
    setSliderRow("nightsystemgain", v.m_NightSystemGain_exp);
    setComboIndex("awbmode", v.m_AWBMode_awb);
    setSliderRow("awbrgain", v.m_AWBRGain_awb);
    setSliderRow("awbbgain", v.m_AWBBGain_awb);
    onClickedComboBoxAWBmode(v.m_AWBMode_awb);
    setComboIndex("drmode", v.m_Mode_drc);
    setSliderRow("strenthtarget", v.m_StrenthTarget_drc);
    setTimeRow("drcstart", v.m_DRCStartTime_drc);
    setTimeRow("drcend", v.m_DRCEndTime_drc);
    // Mode 0 hides the three DRC rows, and modes 1 and 2 show them. Any other value leaves their
    // visibility as it was.
    if (v.m_Mode_drc == 0) {
        for (const char *r : {"strenthtarget", "drcstart", "drcend"})
            setRowVisible(r, false);
    } else if (v.m_Mode_drc == 1 || v.m_Mode_drc == 2) {
        for (const char *r : {"strenthtarget", "drcstart", "drcend"})
            setRowVisible(r, true);
    }
    setComboIndex("denoisemode", v.m_DenoiseMode_dn);
    setSliderRow("denoiseday", v.m_DenoiseDayStrenth_dn);
    setSliderRow("denoisenight", v.m_DenoiseNightStrenth_dn);
    onClickedComboBoxDenoiseMode(v.m_DenoiseMode_dn);
    setComboIndex("ldcenable", v.m_enable_ldc);
    setSliderRow("centorx", v.m_centorX_ldc);
    setSliderRow("centory", v.m_centorY_ldc);
    setSliderRow("ratio", v.m_ratio_ldc);
    // The three LDC rows are visible only when the enable value is nonzero.
    for (const char *r : {"centorx", "centory", "ratio"})
        setRowVisible(r, v.m_enable_ldc != 0);
    // The optional rows are tested with hasRow, since they are built only under their capability
    // flags.
    if (hasRow("starlight"))
        setComboIndex("starlight", v.m_enable_starlight);
    if (hasRow("defogmode")) {
        setComboIndex("defogmode", v.m_DefogMode_defog);
        setSliderRow("defogvalue", v.m_DefogValue_defog);
        setRowVisible("defogvalue", v.m_DefogMode_defog != 0);
    }
}
