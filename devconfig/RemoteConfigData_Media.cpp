// Parsers of the media blocks: 500 MediaConfig, 501 Video (capture and
// encode), 1030 the camera type, 1031 the capability lists and 1300 the fill
// light. Integer fields take the attribute as a decimal signed 32-bit number
// (0 when missing, empty or not such a number, so nothing overflows).
#include "devconfig/ConfigReply.h"
#include "devconfig/DomTags.h"
#include "devconfig/RemoteConfigData.h"

#include "common/LogCategories.h"

#include <QDebug>

#include <initializer_list>

// Attribute names of the four mask areas, four per area in PosX, PosY, Width, Height order.
// readMask pairs index i with the i-th pointer built by KV_AREAS, so both orders must stay the
// same.
const char *const kMaskAttributes[16] = {"Area1PosX",
                                         "Area1PosY",
                                         "Area1Width",
                                         "Area1Height",
                                         "Area2PosX",
                                         "Area2PosY",
                                         "Area2Width",
                                         "Area2Height",
                                         "Area3PosX",
                                         "Area3PosY",
                                         "Area3Width",
                                         "Area3Height",
                                         "Area4PosX",
                                         "Area4PosY",
                                         "Area4Width",
                                         "Area4Height"};

namespace {

// Tests presence only, so an attribute sent with an empty value still counts.
bool has(const QDomElement &e, const char *attribute)
{
    return e.hasAttribute(QLatin1String(attribute));
}

// One attribute name and the int member it fills.
struct IntField
{
    const char *attribute;
    int *field;
};

// Every listed member is written on each call, so an earlier value never survives for an element
// that is read.
void readInts(const QDomElement &e, std::initializer_list<IntField> fields)
{
    for (const IntField &f : fields)
        *f.field = ConfigReply::number(e, f.attribute);
}

// The seven attributes of an EncodeConfig record.
struct EncodeRecord
{
    // Pointers to one stream's seven encode members, so that the main and sub records of two
    // different blocks can share readEncode.
    std::string *stream, *resolution, *format, *rateControl, *initquant, *bitRate, *frameRate;
};

void readEncode(const QDomElement &e, const EncodeRecord &r)
{
    ConfigReply::read(e,
                      {{"Stream", r.stream},
                       {"Resolution", r.resolution},
                       {"EncodeFormat", r.format},
                       {"BitRateControl", r.rateControl},
                       {"Initquant", r.initquant},
                       {"BitRate", r.bitRate},
                       {"FrameRate", r.frameRate}});
}

// An EncodeConfig goes to the main record for Stream "1", to the sub record
// for "2"; any other value (" 1" and a missing one included) is skipped.
void readEncodeConfig(const QDomElement &e, const EncodeRecord &main, const EncodeRecord &sub)
{
    // Compared as exact text. Example: Stream="1" fills main, while "01" or "2 " matches neither
    // and changes nothing.
    const QString stream = e.attribute(QStringLiteral("Stream"));
    if (stream == QLatin1String("1"))
        readEncode(e, main);
    else if (stream == QLatin1String("2"))
        readEncode(e, sub);
}

// The sixteen mask values of one stream, in attribute order.
void readMask(const QDomElement &e, int *const (&areas)[16])
{
    // All sixteen members are written, so a missing area attribute gives 0.
    for (int i = 0; i < 16; ++i)
        *areas[i] = ConfigReply::number(e, kMaskAttributes[i]);
}

// Builds the sixteen member pointers of one stream by pasting a prefix onto each area name, in
// kMaskAttributes order; it needs a MediaConfigBlock named m in scope. Example: KV_AREAS(m_m)
// starts with &m.m_mArea1PosX.
#define KV_AREAS(p)                                                                                \
    {                                                                                              \
        &m.p##Area1PosX, &m.p##Area1PosY, &m.p##Area1Width, &m.p##Area1Height, &m.p##Area2PosX,    \
                &m.p##Area2PosY, &m.p##Area2Width, &m.p##Area2Height, &m.p##Area3PosX,             \
                &m.p##Area3PosY, &m.p##Area3Width, &m.p##Area3Height, &m.p##Area4PosX,             \
                &m.p##Area4PosY, &m.p##Area4Width, &m.p##Area4Height                               \
    }

} // namespace

// Reads the Video section (encode, JPEG, mask and overlay) and the Audio section straight into
// media, and the two H.265 flags into aec. Members are updated as their elements are met, with no
// copy.
int RemoteConfigData::dealMediaPrivateHideConfigXml(const char *xml)
{
    const ConfigReply reply(xml, "MediaConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    // Only element children count here, so a root holding just text gives MissingElement.
    if (reply.root().firstChildElement().isNull())
        return MissingElement;
    MediaConfigBlock &m = media;
    const EncodeRecord main{&m.m_Stream_mc_ec1,
                            &m.m_Resolution_mc_ec1,
                            &m.m_EncodeFormat_mc_ec1,
                            &m.m_BitRateControl_mc_ec1,
                            &m.m_Initquant_mc_ec1,
                            &m.m_BitRate_mc_ec1,
                            &m.m_FrameRate_mc_ec1};
    const EncodeRecord sub{&m.m_Stream_mc_ec2,
                           &m.m_Resolution_mc_ec2,
                           &m.m_EncodeFormat_mc_ec2,
                           &m.m_BitRateControl_mc_ec2,
                           &m.m_Initquant_mc_ec2,
                           &m.m_BitRate_mc_ec2,
                           &m.m_FrameRate_mc_ec2};
    // Built once before the walk, so each MainStream or SubStream element maps to its sixteen
    // members.
    int *const mainAreas[16] = KV_AREAS(m_m);
    int *const subAreas[16] = KV_AREAS(m_s);
    for (QDomElement section = reply.root().firstChildElement(); !section.isNull();
         section = section.nextSiblingElement()) {
        if (isTag(section, "Video")) {
            for (QDomElement v = section.firstChildElement(); !v.isNull();
                 v = v.nextSiblingElement()) {
                if (isTag(v, "Encode")) {
                    for (QDomElement e = v.firstChildElement(); !e.isNull();
                         e = e.nextSiblingElement()) {
                        // EncodeConfig goes to the main or sub record by its Stream.
                        // AdvanceEncodeConfig here carries only the two H.265 flags, which go into
                        // aec, not media.
                        if (isTag(e, "EncodeConfig"))
                            readEncodeConfig(e, main, sub);
                        else if (isTag(e, "AdvanceEncodeConfig"))
                            ConfigReply::read(e,
                                              {{"H265plus", &aec.m_H265plus_aec},
                                               {"H265subplus", &aec.m_H265subplus_aec}});
                    }
                } else if (isTag(v, "JpegConfig")) {
                    // All four JPEG members are ints, so each one is rewritten on every
                    // JpegConfig.
                    readInts(v,
                             {{"Enable", &m.m_Enable_jpegc},
                              {"Stream", &m.m_Stream_jpegc},
                              {"Quality", &m.m_Quality_jpegc},
                              {"Framerate", &m.m_Framerate_jpegc}});
                } else if (isTag(v, "Mask")) {
                    for (QDomElement e = v.firstChildElement(); !e.isNull();
                         e = e.nextSiblingElement()) {
                        if (isTag(e, "MainStream"))
                            readMask(e, mainAreas);
                        else if (isTag(e, "SubStream"))
                            readMask(e, subAreas);
                    }
                } else if (isTag(v, "Overlay")) {
                    // The overlay's own Enable and Transparency; the time and title overlays are
                    // child elements.
                    readInts(
                            v,
                            {{"Enable", &m.m_Enable_ovl}, {"Transparency", &m.m_Transparency_ovl}});
                    for (QDomElement e = v.firstChildElement(); !e.isNull();
                         e = e.nextSiblingElement()) {
                        if (isTag(e, "TimeOverlay")) {
                            readInts(e, {{"PosX", &m.m_PosX_timeovl}, {"PosY", &m.m_PosY_timeovl}});
                            // Format is kept as text, unlike the numeric position and week flag
                            // around it.
                            m.m_Format_timeovl = ConfigReply::text(e, "Format");
                            m.m_WeekDisplayEn_timeovl = ConfigReply::number(e, "WeekDisplayEn");
                        } else if (isTag(e, "TitleOverlay")) {
                            readInts(e,
                                     {{"PosX", &m.m_PosX_titleovl}, {"PosY", &m.m_PosY_titleovl}});
                            m.m_Title_titleovl = ConfigReply::text(e, "Title");
                        }
                    }
                }
            }
        } else if (isTag(section, "Audio")) {
            // Only the Capture and Encode children are read; any other child is skipped.
            for (QDomElement a = section.firstChildElement(); !a.isNull();
                 a = a.nextSiblingElement()) {
                if (isTag(a, "Capture"))
                    m.m_Volume_audc = ConfigReply::text(a, "Volume");
                else if (isTag(a, "Encode")) // its Volume, when sent, is not the capture volume
                    ConfigReply::read(a,
                                      {{"Enable", &m.m_Enable_aude},
                                       {"SampleRate", &m.m_SampleRate_aude},
                                       {"EncodeType", &m.m_EncodeType_aude},
                                       {"BitRate", &m.m_BitRate_aude}});
            }
        }
    }
    return Parsed;
}

// Reads the Capture, Encode and AdvacedMediaConfig sections into videoCode and aec; the tag
// AdvacedMediaConfig is matched exactly as spelled.
int RemoteConfigData::dealMediaCodeConfigXml(const char *xml)
{
    // Every reply starts by forgetting the standard-definition capture values
    // and the lens correction, also when the text proves unusable.
    VideoCodeBlock &v = videoCode;
    // Only these SD capture and LDC members are reset. The main capture and all other members keep
    // their earlier values when a reply lacks their element.
    v.m_VideoFormat_capsd.clear();
    v.m_Brightness_capsd = v.m_SaturationCb_capsd = v.m_SaturationCr_capsd = 0;
    v.m_Contrast_capsd = v.m_XOffset_capsd = v.m_YOffset_capsd = 0;
    v.m_enable_ldc = v.m_centorX_ldc = v.m_centorY_ldc = v.m_ratio_ldc = 0;

    // The resets above have already happened when this returns WrongRoot or MissingElement.
    const ConfigReply reply(xml, "Video");
    if (!reply.hasRoot())
        return WrongRoot;
    if (reply.root().firstChildElement().isNull())
        return MissingElement;
    const EncodeRecord main{&v.m_Stream_v_ec1,
                            &v.m_Resolution_v_ec1,
                            &v.m_EncodeFormat_v_ec1,
                            &v.m_BitRateControl_v_ec1,
                            &v.m_Initquant_v_ec1,
                            &v.m_BitRate_v_ec1,
                            &v.m_FrameRate_v_ec1};
    const EncodeRecord sub{&v.m_Stream_v_ec2,
                           &v.m_Resolution_v_ec2,
                           &v.m_EncodeFormat_v_ec2,
                           &v.m_BitRateControl_v_ec2,
                           &v.m_Initquant_v_ec2,
                           &v.m_BitRate_v_ec2,
                           &v.m_FrameRate_v_ec2};
    for (QDomElement section = reply.root().firstChildElement(); !section.isNull();
         section = section.nextSiblingElement()) {
        if (isTag(section, "Capture")) {
            const QDomElement &c = section;
            // The attributes decide which capture this is: BackLight with DayNight means the main
            // capture, and VideoFormat with SaturationCb the standard-definition one. A Capture
            // with neither pair is ignored, and one with both pairs is read as the main capture
            // only.
            if (has(c, "BackLight") && has(c, "DayNight")) {
                readInts(c,
                         {{"Brightness", &v.m_Brightness_cap},
                          {"Contrast", &v.m_Contrast_cap},
                          {"Saturation", &v.m_Saturation_cap},
                          {"Sharpness", &v.m_Sharpness_cap},
                          {"DayNight", &v.m_DayNight_cap},
                          {"WhiteBalance", &v.m_WhiteBalance_cap},
                          {"BackLight", &v.m_BackLight_cap},
                          {"Switch2A", &v.m_Switch2A_cap},
                          {"BinningSkip", &v.m_BinningSkip_cap},
                          {"TVSystem", &v.m_TVSystem_cap},
                          {"HFlip", &v.m_HFlip_cap},
                          {"VFlip", &v.m_VFlip_cap},
                          {"Rotation", &v.m_Rotation_cap},
                          {"PreventOverexposure", &v.m_PreventOverexposure_cap},
                          {"TNF", &v.m_TNF_cap},
                          {"SNF", &v.m_SNF_cap},
                          {"VSTAB", &v.m_VSTAB_cap},
                          {"LDC", &v.m_LDC_cap},
                          {"FD", &v.m_FD_cap},
                          {"IrcutMode", &v.m_IrcutMode_cap},
                          {"IrcutSensitivity", &v.m_IrcutSensitivity_cap}});
                // The IR-cut night times are kept as text, while the values around them are read
                // as numbers.
                ConfigReply::read(c,
                                  {{"IrcutNightStartTime", &v.m_IrcutNightStartTime_cap},
                                   {"IrcutNightEndTime", &v.m_IrcutNightEndTime_cap}});
                readInts(c,
                         {{"IrcutKeepColor", &v.m_IrcutKeepColor_cap},
                          {"IrcutLuma", &v.m_IrcutLuma_cap}});
                // The luma list is kept as text, not as a number.
                v.m_IrcutLumaList_cap = ConfigReply::text(c, "IrcutLumaList");
                readInts(c,
                         {{"IrcutDelayValue", &v.m_IrcutDelayValue_cap},
                          {"SoftPhotoresistanceSensitivity",
                           &v.m_SoftPhotoresistanceSensitivity_cap},
                          {"soft_pr_luma_day_to_night", &v.m_soft_pr_luma_day_to_night_cap}});
            } else if (has(c, "VideoFormat") && has(c, "SaturationCb")) {
                // Only this branch refills the SD members cleared at the start, so they stay empty
                // or 0 unless such a Capture arrives.
                v.m_VideoFormat_capsd = ConfigReply::text(c, "VideoFormat");
                readInts(c,
                         {{"Brightness", &v.m_Brightness_capsd},
                          {"SaturationCb", &v.m_SaturationCb_capsd},
                          {"SaturationCr", &v.m_SaturationCr_capsd},
                          {"Contrast", &v.m_Contrast_capsd},
                          {"XOffset", &v.m_XOffset_capsd},
                          {"YOffset", &v.m_YOffset_capsd}});
            }
        } else if (isTag(section, "Encode")) {
            // Here AdvanceEncodeConfig carries ten attributes, including the two H.265 flags that
            // the MediaConfig parser also writes; whichever reply is parsed last sets them.
            for (QDomElement e = section.firstChildElement(); !e.isNull();
                 e = e.nextSiblingElement()) {
                if (isTag(e, "EncodeConfig"))
                    readEncodeConfig(e, main, sub);
                else if (isTag(e, "AdvanceEncodeConfig"))
                    ConfigReply::read(e,
                                      {{"EncodeProfile", &aec.m_EncodeProfile_aec},
                                       {"WDRMode", &aec.m_WDRMode_aec},
                                       {"WDRStartTime", &aec.m_WDRStartTime_aec},
                                       {"WDREndTime", &aec.m_WDREndTime_aec},
                                       {"DisablePrivateData", &aec.m_DisablePrivateData_aec},
                                       {"DefaultDPrivateData", &aec.m_DefaultDPrivateData_aec},
                                       {"H265plus", &aec.m_H265plus_aec},
                                       {"DefaultH265plus", &aec.m_DefaultH265plus_aec},
                                       {"H265subplus", &aec.m_H265subplus_aec},
                                       {"DefaultH265subplus", &aec.m_DefaultH265subplus_aec}});
            }
        } else if (isTag(section, "AdvacedMediaConfig")) {
            // Each known group fills its own members; unknown group elements are skipped.
            for (QDomElement g = section.firstChildElement(); !g.isNull();
                 g = g.nextSiblingElement()) {
                if (isTag(g, "AEConfig")) {
                    readInts(g, {{"AEStep", &v.m_AEStep_ae}, {"AETolerance", &v.m_AETolerance_ae}});
                } else if (isTag(g, "ExposureConfig")) {
                    readInts(g,
                             {{"ExposureMode", &v.m_ExposureMode_exp},
                              {"SemiautoMode", &v.m_SemiautoMode_exp},
                              {"ExposureTime", &v.m_ExposureTime_exp},
                              {"DaySystemGain", &v.m_DaySystemGain_exp},
                              {"NightSystemGain", &v.m_NightSystemGain_exp}});
                } else if (isTag(g, "AWBConfig")) {
                    readInts(g,
                             {{"AWBMode", &v.m_AWBMode_awb},
                              {"AWBRGain", &v.m_AWBRGain_awb},
                              {"AWBBGain", &v.m_AWBBGain_awb}});
                } else if (isTag(g, "DRCConfig")) {
                    readInts(g,
                             {{"Mode", &v.m_Mode_drc}, {"StrenthTarget", &v.m_StrenthTarget_drc}});
                    ConfigReply::read(g,
                                      {{"DRCStartTime", &v.m_DRCStartTime_drc},
                                       {"DRCEndTime", &v.m_DRCEndTime_drc}});
                } else if (isTag(g, "DenoiseConfig")) {
                    readInts(g,
                             {{"DenoiseMode", &v.m_DenoiseMode_dn},
                              {"DenoiseDayStrenth", &v.m_DenoiseDayStrenth_dn},
                              {"DenoiseNightStrenth", &v.m_DenoiseNightStrenth_dn}});
                } else if (isTag(g, "ColorStyle")) {
                    readInts(g, {{"ColorStyleMode", &v.m_ColorStyleMode_cs}});
                } else if (isTag(g, "LDCConfig")) {
                    // Fills the LDC members cleared at the start; without an LDCConfig they stay
                    // 0.
                    readInts(g,
                             {{"enable", &v.m_enable_ldc},
                              {"centorX", &v.m_centorX_ldc},
                              {"centorY", &v.m_centorY_ldc},
                              {"ratio", &v.m_ratio_ldc}});
                } else if (isTag(g, "StarlightConfig")) {
                    readInts(g, {{"enable", &v.m_enable_starlight}});
                } else if (isTag(g, "DefogConfig")) {
                    readInts(g,
                             {{"DefogMode", &v.m_DefogMode_defog},
                              {"DefogValue", &v.m_DefogValue_defog}});
                } else if (isTag(g, "DoubleLight")) {
                    readInts(g, {{"WeightCoefficient", &v.m_WeightCoefficient_dl}});
                }
            }
        }
    }
    // Also returned when no section matched; the resets made at the start still stand.
    return Parsed;
}

// Reads the camera type and default address from attributes of the root element.
int RemoteConfigData::dealIpcTypeXml(const char *xml)
{
    const ConfigReply reply(xml, "RESPONSE_PARAM");
    if (!reply.hasRoot())
        return WrongRoot;
    // Example: a root with IPC_Type="5" sets m_ipctype to 5. Without the attribute, the default
    // 101 or the earlier value stays and m_defaultip is not touched.
    if (!has(reply.root(), "IPC_Type"))
        return MissingElement; // only the root's own attributes count
    // A present but non-numeric IPC_Type gives 0, which replaces the earlier type.
    m_ipctype = ConfigReply::number(reply.root(), "IPC_Type");
    m_defaultip = ConfigReply::text(reply.root(), "DefaultIP");
    qCDebug(lcDevConfig) << "vrk dev type m_ipctype=" << m_ipctype;
    return Parsed;
}

// Reads the video and audio capability lists from the VideoCap and AudioCap children of the root.
int RemoteConfigData::dealVideoCapXml(const char *xml)
{
    const ConfigReply reply(xml, "RESPONSE_PARAM");
    if (!reply.hasRoot())
        return WrongRoot;
    if (reply.root().firstChildElement().isNull())
        return MissingElement;
    // The second-form flag describes this reply: a reply without CapListV2
    // must not leave an earlier camera's or reply's second list in use.
    CapabilityListBlock &c = capList;
    c.m_hasCapListV2 = false;
    c.m_CapListV2_VideoCap.clear();
    for (QDomElement e = reply.root().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        // With several VideoCap elements, the last one decides all three members.
        if (isTag(e, "VideoCap")) {
            c.m_CapList_VideoCap = ConfigReply::text(e, "CapList");
            // Presence decides the flag, so CapListV2="" sets it true with an empty list.
            c.m_hasCapListV2 = has(e, "CapListV2");
            c.m_CapListV2_VideoCap = ConfigReply::text(e, "CapListV2");
        } else if (isTag(e, "AudioCap")) {
            // The audio list is not cleared first, so a reply without AudioCap keeps the earlier
            // one.
            c.m_CapList_AudioCap = ConfigReply::text(e, "CapList");
        }
    }
    return Parsed;
}

int RemoteConfigData::dealLightConfigXml(const char *xml)
{
    const ConfigReply reply(xml, "LightConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    // Only the presence of LightMode gates the read; LightCtrl and LightVal are read together with
    // it, each becoming 0 when absent.
    if (has(reply.root(), "LightMode"))
        readInts(reply.root(),
                 {{"LightMode", &light.m_LightMode_LightConfig},
                  {"LightCtrl", &light.m_LightCtrl_LightConfig},
                  {"LightVal", &light.m_LightVal_LightConfig}});
    // Also returned when LightMode was missing and nothing changed.
    return Parsed;
}
