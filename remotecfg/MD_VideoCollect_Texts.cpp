/*
 * Turns the form into the set text for video capture, sends it, and produces the text for the
 * Default button. variant picks which text layout applies from the ipc type and the capability
 * flags. Each value comes from its control, or from the value last received when the operator
 * cannot change the control or a combo shows an unlisted value. Every value written is marked
 * pending, so that saveAnswered can record what the camera accepted. applyDefaults first sets the
 * controls under m_settingDefaults, then writes a fixed default capture element and builds any
 * advanced part from the form under m_writingDefaults.
 */
#include "remotecfg/MD_VideoCollect_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/DevCapability.h"
#include "devconfig/RemoteConfigData.h"
#include "devconfig/SetTextWriter.h"
#include "device/MessageCodes.h"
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

MD_VideoCollect_Widget::Variant MD_VideoCollect_Widget::variant() const
{
    // Without a capability no text can be built. Type 100 always uses the video format text. Only
    // types 101 and 102 use the capture text. For example, advanced support without ircut gives
    // AdvancedNoIrcut.
    if (!m_devCapability)
        return Variant::None;
    if (m_ipctype == 100)
        return Variant::VideoFormat;
    if (m_ipctype != 101 && m_ipctype != 102)
        return Variant::None;
    const bool advanced = m_devCapability->MEDIA_ADVANCE_CONFIG_SUPPORT;
    const bool ircut = m_devCapability->ircut_setting;
    if (advanced)
        return ircut ? Variant::Advanced : Variant::AdvancedNoIrcut;
    return ircut ? Variant::Ircut : Variant::Basic;
}

bool MD_VideoCollect_Widget::usesReceived(const char *name) const
{
    const auto it = m_rows.constFind(QLatin1String(name));
    // While writing defaults the controls are always read, since they were just set. A row with
    // nothing received can only be read from its control.
    if (m_writingDefaults || it == m_rows.constEnd() || !it->hasReceived)
        return false;
    // A control the operator cannot change keeps the camera's value. So does a combo with no
    // listed item selected, for example one showing an unlisted number.
    if (!operatorCanChange(it->control, this))
        return true;
    const auto *c = qobject_cast<const QComboBox *>(it->control);
    return c && listedIndex(c) < 0;
}

bool MD_VideoCollect_Widget::comboIndex(const char *name, const QString &field, int &out)
{
    if (usesReceived(name)) {
        // For combo rows the received value is an index or raw value kept by setComboIndex, and it
        // is sent as it is.
        out = m_rows.value(QLatin1String(name)).received;
    } else {
        QComboBox *c = combo(name);
        // A missing combo or a failed requireComboItem check on the field caption stops the whole
        // text.
        if (!c || !requireComboItem(this, c, field))
            return false;
        out = listedIndex(c);
    }
    // The value is marked pending even when it came from the received value, so an accepted save
    // keeps received unchanged.
    Row &row = m_rows[QLatin1String(name)];
    row.hasPending = true;
    row.pending = out;
    return true;
}

int MD_VideoCollect_Widget::sliderValue(const char *name)
{
    // When the control is read, the slider must exist for this name.
    const int value = usesReceived(name) ? m_rows.value(QLatin1String(name)).received
                                         : slider(name)->value();
    Row &row = m_rows[QLatin1String(name)];
    row.hasPending = true;
    row.pending = value;
    return value;
}

QString MD_VideoCollect_Widget::timeText(const char *name)
{
    const QString text = usesReceived(name)
                                 ? m_rows.value(QLatin1String(name)).receivedText
                                 : timeEdit(name)->time().toString(QLatin1String(vc::kTimeFormat));
    Row &row = m_rows[QLatin1String(name)];
    row.hasPending = true;
    row.pendingText = text;
    return text;
}

bool MD_VideoCollect_Widget::writeCapture(SetTextWriter &w, bool ircut)
{
    const DevCapability &cap = *m_devCapability;
    // All combos are read before anything is written. A failed check then returns before the
    // capture element is opened, and the caller drops the text.
    int daynight = 0, whitebalance = 0, switch2a = 0, binning = 0, tv = 0, hflip = 0, vflip = 0;
    if (!comboIndex("daynight", tr("Night and day"), daynight)
        || !comboIndex("whitebalance", tr("White balance"), whitebalance)
        || !comboIndex("switch2a", tr("Automatic exposure white balance"), switch2a)
        || !comboIndex("binningskip", tr("Image acquisition mode"), binning)
        || !comboIndex("tvsystem", tr("Video Format"), tv)
        || !comboIndex("hflip", tr("Horizon Flip"), hflip)
        || !comboIndex("vflip", tr("Vertical Flip"), vflip))
        return false;
    int corridor = 0, prevent = 0;
    if (cap.video_rotation && !comboIndex("corridor", tr("Corridor Mode"), corridor))
        return false;
    if (cap.Prevent_Overexposure && !comboIndex("preventexposure", tr("Prevent Exposure"), prevent))
        return false;
    int luma = 0, colortoblack = 0, blacktocolor = 0, delay = 0, keep = 0;
    if (ircut) {
        if ((m_hasLumaList && !comboIndex("ircutluma", tr("Color to black"), luma))
            || (cap.soft_pr_luma_day_to_night
                && !comboIndex("colortoblack", tr("Color to black"), colortoblack))
            || (cap.Soft_Photoresistance_Sensitivity
                && !comboIndex("blacktocolor", tr("Black to color"), blacktocolor))
            || !comboIndex("ircutdelay", tr("IRcut Delay(0-15)"), delay)
            || !comboIndex("keepcolor", tr("Keep color"), keep))
            return false;
    }
    w.open("Capture")
            .attribute("Brightness", sliderValue("brightness"))
            .attribute("Contrast", sliderValue("contrast"))
            .attribute("Saturation", sliderValue("saturation"))
            .attribute("Sharpness", sliderValue("sharpness"))
            .attribute("DayNight", daynight)
            .attribute("BackLight", sliderValue("backlight"))
            .attribute("WhiteBalance", whitebalance)
            .attribute("Switch2A", switch2a)
            .attribute("BinningSkip", binning)
            .attribute("TVSystem", tv)
            .attribute("HFlip", hflip)
            .attribute("VFlip", vflip);
    if (cap.video_rotation)
        w.attribute("Rotation", corridor != 0 ? "90" : "0");
    if (cap.Prevent_Overexposure)
        w.attribute("PreventOverexposure", prevent != 0 ? "1" : "0");
    // Both offsets are always sent as empty attributes in this layout.
    w.attribute("XOffset", "").attribute("YOffset", "");
    if (ircut) {
        const int index = listedIndex(combo("ircutmode"));
        // The mode sent is the camera's own when usesReceived holds. Otherwise it is the mode
        // mapped from the selected item, and 2 when no listed item is selected, for example index
        // -1. The pending value is this mode, not the combo index.
        const int mode = usesReceived("ircutmode")
                                 ? m_rows.value(QStringLiteral("ircutmode")).received
                         : index >= 0 && index < m_ircutModeValues.size() ? m_ircutModeValues[index]
                                                                          : 2;
        Row &row = m_rows[QStringLiteral("ircutmode")];
        row.hasPending = true;
        row.pending = mode;
        w.attribute("IrcutMode", mode);
        if (m_hasLumaList)
            w.attribute("IrcutLuma", luma);
        if (cap.soft_pr_luma_day_to_night)
            w.attribute("soft_pr_luma_day_to_night", colortoblack);
        if (cap.Soft_Photoresistance_Sensitivity)
            w.attribute("SoftPhotoresistanceSensitivity", blacktocolor);
        // The night times are read through timeText, which also marks them pending.
        w.attribute("IrcutNightStartTime", timeText("nightstart"))
                .attribute("IrcutNightEndTime", timeText("nightend"))
                .attribute("IrcutDelayValue", delay)
                .attribute("IrcutKeepColor", keep);
    }
    w.endEmpty();
    return true;
}

bool MD_VideoCollect_Widget::writeAdvanced(SetTextWriter &w)
{
    int exposure = 0, shutter = 0, awb = 0, drc = 0, denoise = 0, ldc = 0, starlight = 0, defog = 0;
    // All advanced combos are checked before the opening line, so a failure leaves no partial
    // advanced section.
    if (!comboIndex("exposuremode", tr("Exposure mode"), exposure)
        || !comboIndex("exposuretime", tr("Electronic shutter"), shutter)
        || !comboIndex("awbmode", tr("AWB Mode"), awb) || !comboIndex("drmode", tr("WDR Mode"), drc)
        || !comboIndex("denoisemode", tr("NR Mode"), denoise)
        || !comboIndex("ldcenable", tr("IDC Enable"), ldc))
        return false;
    // The starlight and defog elements are optional. They are written only when their rows were
    // built.
    if (hasRow("starlight") && !comboIndex("starlight", tr("Star light"), starlight))
        return false;
    if (hasRow("defogmode") && !comboIndex("defogmode", tr("Through Fog Mode"), defog))
        return false;
    w.line("<AdvacedMediaConfig>");
    // Sliders are written even when their rows are hidden by the current mode.
    w.open("AEConfig")
            .attribute("AEStep", sliderValue("aestep"))
            .attribute("AETolerance", sliderValue("aetolerance"))
            .endEmpty();
    w.open("ExposureConfig")
            .attribute("ExposureMode", exposure)
            .attribute("ExposureTime", shutter)
            .attribute("DaySystemGain", sliderValue("daysystemgain"))
            .attribute("NightSystemGain", sliderValue("nightsystemgain"))
            .endEmpty();
    w.open("AWBConfig")
            .attribute("AWBMode", awb)
            .attribute("AWBRGain", sliderValue("awbrgain"))
            .attribute("AWBBGain", sliderValue("awbbgain"))
            .endEmpty();
    w.open("DRCConfig")
            .attribute("Mode", drc)
            .attribute("StrenthTarget", sliderValue("strenthtarget"))
            .attribute("DRCStartTime", timeText("drcstart"))
            .attribute("DRCEndTime", timeText("drcend"))
            .endEmpty();
    w.open("DenoiseConfig")
            .attribute("DenoiseMode", denoise)
            .attribute("DenoiseDayStrenth", sliderValue("denoiseday"))
            .attribute("DenoiseNightStrenth", sliderValue("denoisenight"))
            .endEmpty();
    w.open("LDCConfig")
            .attribute("enable", ldc)
            .attribute("centorX", sliderValue("centorx"))
            .attribute("centorY", sliderValue("centory"))
            .attribute("ratio", sliderValue("ratio"))
            .endEmpty();
    if (hasRow("starlight"))
        w.open("StarlightConfig").attribute("enable", starlight).endEmpty();
    if (hasRow("defogmode"))
        w.open("DefogConfig")
                .attribute("DefogMode", defog)
                .attribute("DefogValue", sliderValue("defogvalue"))
                .endEmpty();
    w.line("</AdvacedMediaConfig>");
    return true;
}

QByteArray MD_VideoCollect_Widget::buildCaptureText()
{
    // Before the form exists, or for a device without a layout, the result is empty and send does
    // nothing.
    if (!m_uiBuilt)
        return QByteArray();
    // Pending marks are reset so that they describe only this text. During defaults the marks set
    // by applyDefaults are kept.
    if (!m_writingDefaults)
        clearPending();
    const Variant v = variant();
    if (v == Variant::None)
        return QByteArray();
    SetTextWriter w(SetTextWriter::LineEnd::LF, false);
    w.openClosed("Video");
    if (v == Variant::VideoFormat) {
        int x = 0, y = 0;
        // The video production combo is only checked here. Its current text, not its index, is
        // sent as VideoFormat.
        if (!requireComboItem(this, combo("videoproduction"), tr("Video production"))
            || !comboIndex("xoffset", tr("Horizon migration(0-16)"), x)
            || !comboIndex("yoffset", tr("Vertical migration(0-8)"), y))
            return QByteArray();
        w.open("Capture")
                .attribute("VideoFormat", combo("videoproduction")->currentText())
                .attribute("Brightness", sliderValue("nbrightness"))
                .attribute("SaturationCb", sliderValue("saturationcb"))
                .attribute("SaturationCr", sliderValue("saturationcr"))
                .attribute("Contrast", sliderValue("ncontrast"))
                .attribute("XOffset", x)
                .attribute("YOffset", y)
                .endEmpty();
    } else {
        // The ircut attributes are included only for the two ircut layouts.
        if (!writeCapture(w, v == Variant::Ircut || v == Variant::Advanced))
            return QByteArray();
        // The advanced section is sent only once the camera has sent its advanced settings.
        if ((v == Variant::Advanced || v == Variant::AdvancedNoIrcut) && m_advancedReceived
            && !writeAdvanced(w))
            return QByteArray();
    }
    w.close("Video");
    return w.text();
}

QByteArray MD_VideoCollect_Widget::send(const QByteArray &text)
{
    // An empty text means building failed or was refused, and nothing is sent.
    if (!text.isEmpty()) {
        qCDebug(lcRemoteCfg, "MD_VideoCollect_Widget set %d bytes", int(text.size()));
        saveConfig(CMD_SET_VIDEO_CAPTURE_CONFIG, text);
    }
    return text;
}

void MD_VideoCollect_Widget::onSaveBtnClicked()
{
    send(buildCaptureText());
}

QByteArray MD_VideoCollect_Widget::applyDefaults()
{
    if (!m_uiBuilt)
        return QByteArray();
    const Variant v = variant();
    if (v == Variant::None)
        return QByteArray();
    // What Default sets is what the camera holds once it accepts the text.
    clearPending();
    // The guard clears m_settingDefaults on every return from here on. While it is set, values are
    // recorded as pending rather than received.
    struct Setting
    {
        bool &flag;
        ~Setting() { flag = false; }
    } setting{m_settingDefaults};
    m_settingDefaults = true;
    if (v == Variant::VideoFormat) {
        for (const char *r : {"nbrightness", "ncontrast", "saturationcr", "saturationcb"})
            setSliderRow(r, 128);
        setComboIndex("xoffset", 0);
        setComboIndex("yoffset", 0);
        // The video format defaults go out as the form's own text. The video production combo
        // keeps its current selection.
        m_writingDefaults = true;
        const QByteArray text = buildCaptureText();
        m_writingDefaults = false;
        return text;
    }
    const bool advanced = v == Variant::Advanced || v == Variant::AdvancedNoIrcut;
    const bool ircut = v == Variant::Ircut || v == Variant::Advanced;
    // All other layouts send the fixed text written below. The values set here must therefore
    // match it, so that an accepted answer records what the camera really holds.
    for (const char *r : {"brightness", "contrast", "saturation", "sharpness", "backlight"})
        setSliderRow(r, 128);
    if (!advanced) {
        setComboIndex("daynight", 1);
        setComboIndex("whitebalance", 0);
        setComboIndex("switch2a", 1);
        setComboIndex("binningskip", 0);
    } else {
        // Hidden in this layout: the controls stay, the camera gets the
        // default text's values.
        rememberValue("daynight", 1);
        rememberValue("whitebalance", 0);
        rememberValue("switch2a", 1);
        rememberValue("binningskip", 0);
    }
    // The video format, flip, corridor and exposure combos are set on the form in every layout
    // that has them.
    setComboIndex("tvsystem", 1);
    setComboIndex("hflip", 0);
    setComboIndex("vflip", 0);
    if (advanced && hasRow("corridor"))
        setComboIndex("corridor", 0);
    if (advanced && hasRow("preventexposure"))
        setComboIndex("preventexposure", 0);
    if (ircut) {
        // The item whose mode is "passive" (2), the mode the text sends.
        const int passive = m_ircutModeValues.indexOf(2);
        combo("ircutmode")->setCurrentIndex(passive);
        rememberValue("ircutmode", 2);
        if (advanced) {
            setComboIndex("ircutluma", 0);
            setComboIndex("ircutdelay", 0);
            // Set on the form, not in the default text: the camera keeps its own.
            for (const char *r : {"ircutluma", "ircutdelay"})
                m_rows[QLatin1String(r)].hasPending = false;
        }
        // These become pending as the fixed text's 18:00:00 and 07:00:00 in kTimeFormat.
        setTimeValue("nightstart", QTime(18, 0));
        setTimeValue("nightend", QTime(7, 0));
        setComboIndex("keepcolor", 0);
    }
    if (advanced) {
        // The advanced controls are set here and written from the form by writeAdvanced below.
        setSliderRow("aestep", 50);
        setSliderRow("aetolerance", 50);
        setComboIndex("exposuremode", 0);
        setComboIndex("exposuretime", 0);
        setSliderRow("daysystemgain", 36);
        setSliderRow("nightsystemgain", 48);
        setComboIndex("awbmode", 0);
        setSliderRow("awbrgain", 50);
        setSliderRow("awbbgain", 50);
        setComboIndex("drmode", 0);
        setSliderRow("strenthtarget", 40);
        setTimeValue("drcstart", QTime(0, 0));
        setTimeValue("drcend", QTime(0, 0));
        setComboIndex("denoisemode", 1);
        setSliderRow("denoiseday", 5);
        setSliderRow("denoisenight", 5);
        setComboIndex("ldcenable", 0);
        setSliderRow("centorx", 0);
        setSliderRow("centory", 0);
        setSliderRow("ratio", 0);
        if (hasRow("starlight"))
            setComboIndex("starlight", 0);
        if (hasRow("defogmode")) {
            setComboIndex("defogmode", 0);
            setSliderRow("defogvalue", 0);
        }
    }
    // The default text: the capture values of the table, without the
    // attributes the default leaves out.
    const DevCapability &cap = *m_devCapability;
    SetTextWriter w(SetTextWriter::LineEnd::LF, false);
    w.openClosed("Video");
    // These numbers must stay equal to the values set on the form above.
    w.open("Capture")
            .attribute("Brightness", 128)
            .attribute("Contrast", 128)
            .attribute("Saturation", 128)
            .attribute("Sharpness", 128)
            .attribute("DayNight", 1)
            .attribute("BackLight", 128)
            .attribute("WhiteBalance", 0)
            .attribute("Switch2A", 1)
            .attribute("BinningSkip", 0)
            .attribute("TVSystem", 1)
            .attribute("HFlip", 0)
            .attribute("VFlip", 0);
    // Rotation and overexposure are sent only in advanced layouts, matching the combos reset
    // above.
    if (advanced && cap.video_rotation)
        w.attribute("Rotation", "0");
    if (advanced && cap.Prevent_Overexposure)
        w.attribute("PreventOverexposure", "0");
    w.attribute("XOffset", "").attribute("YOffset", "");
    if (ircut)
        w.attribute("IrcutMode", 2)
                .attribute("IrcutNightStartTime", "18:00:00")
                .attribute("IrcutNightEndTime", "07:00:00")
                .attribute("IrcutKeepColor", 0);
    w.endEmpty();
    m_writingDefaults = true;
    // The advanced part is built from the just-set controls, and only when the camera has sent its
    // advanced settings. A failed check drops the whole default text.
    const bool written = !advanced || !m_advancedReceived || writeAdvanced(w);
    m_writingDefaults = false;
    if (!written)
        return QByteArray();
    w.close("Video");
    return w.text();
}

void MD_VideoCollect_Widget::onDefualtParBtnClicked()
{
    send(applyDefaults());
}

void MD_VideoCollect_Widget::onBtnDayModelClicked()
{
    // The day and night buttons send a fixed control request. It does not go through the capture
    // text or pending values.
    sendControl(CMD_CTRL_DAY_NIGHT_MODE, "<REQUEST_PARAM Mode=\"DayMode\" />");
}

void MD_VideoCollect_Widget::onBtnNightModelClicked()
{
    sendControl(CMD_CTRL_DAY_NIGHT_MODE, "<REQUEST_PARAM Mode=\"NightMode\" />");
}
