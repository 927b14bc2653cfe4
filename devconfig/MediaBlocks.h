// The media, capability, fill light and camera type blocks of the
// configuration cache (replies 500, 501, 1031, 1300 and message 1030). Text
// fields hold the attribute as the cache stores it (UTF-8 of the device's
// Latin-1 bytes); integer fields the attribute read as a decimal signed
// 32-bit number (0 when missing, empty or not such a number). Text fields
// start empty, integers at 0.
#pragma once

#include <string>

// The sixteen attributes of a stream's mask element (Video / Mask /
// MainStream or SubStream), in the order of the block's values.
extern const char *const kMaskAttributes[16];

// Media configuration (reply 500, root MediaConfig): the encode records of
// both streams, snapshot, privacy masks, overlays and audio.
struct MediaConfigBlock
{
    // Video / Encode / EncodeConfig, Stream "1" (main) and "2" (sub).
    std::string m_Stream_mc_ec1;
    std::string m_Resolution_mc_ec1;
    std::string m_EncodeFormat_mc_ec1;
    std::string m_BitRateControl_mc_ec1;
    std::string m_Initquant_mc_ec1;
    std::string m_BitRate_mc_ec1;
    std::string m_FrameRate_mc_ec1;
    std::string m_Stream_mc_ec2;
    std::string m_Resolution_mc_ec2;
    std::string m_EncodeFormat_mc_ec2;
    std::string m_BitRateControl_mc_ec2;
    std::string m_Initquant_mc_ec2;
    std::string m_BitRate_mc_ec2;
    std::string m_FrameRate_mc_ec2;
    // Video / JpegConfig.
    int m_Enable_jpegc = 0;
    int m_Stream_jpegc = 0; // 1 main stream, else sub stream
    int m_Quality_jpegc = 0;
    int m_Framerate_jpegc = 0;
    // Video / Mask / MainStream and SubStream: four rectangles of x, y,
    // width, height each, consecutive so a reader may take them as an array.
    int m_mArea1PosX = 0, m_mArea1PosY = 0, m_mArea1Width = 0, m_mArea1Height = 0;
    int m_mArea2PosX = 0, m_mArea2PosY = 0, m_mArea2Width = 0, m_mArea2Height = 0;
    int m_mArea3PosX = 0, m_mArea3PosY = 0, m_mArea3Width = 0, m_mArea3Height = 0;
    int m_mArea4PosX = 0, m_mArea4PosY = 0, m_mArea4Width = 0, m_mArea4Height = 0;
    int m_sArea1PosX = 0, m_sArea1PosY = 0, m_sArea1Width = 0, m_sArea1Height = 0;
    int m_sArea2PosX = 0, m_sArea2PosY = 0, m_sArea2Width = 0, m_sArea2Height = 0;
    int m_sArea3PosX = 0, m_sArea3PosY = 0, m_sArea3Width = 0, m_sArea3Height = 0;
    int m_sArea4PosX = 0, m_sArea4PosY = 0, m_sArea4Width = 0, m_sArea4Height = 0;
    // Video / Overlay and its TimeOverlay and TitleOverlay.
    int m_Enable_ovl = 0;
    int m_Transparency_ovl = 0;
    int m_PosX_timeovl = 0;
    int m_PosY_timeovl = 0;
    std::string m_Format_timeovl;
    int m_WeekDisplayEn_timeovl = 0;
    int m_PosX_titleovl = 0;
    int m_PosY_titleovl = 0;
    std::string m_Title_titleovl; // the title's GBK bytes as hexadecimal text, kept as sent
    // Audio / Capture and Audio / Encode.
    std::string m_Volume_audc;
    std::string m_Enable_aude;
    std::string m_SampleRate_aude; // Hz
    std::string m_EncodeType_aude;
    std::string m_BitRate_aude; // bit/s
};

// Encode / AdvanceEncodeConfig: written by reply 501 (all ten) and reply 500
// (the two H.265+ flags); the reply parsed last holds.
struct AdvanceEncodeBlock
{
    std::string m_EncodeProfile_aec;
    std::string m_WDRMode_aec;
    std::string m_WDRStartTime_aec;
    std::string m_WDREndTime_aec;
    std::string m_DisablePrivateData_aec;
    std::string m_DefaultDPrivateData_aec;
    std::string m_H265plus_aec;
    std::string m_DefaultH265plus_aec;
    std::string m_H265subplus_aec;
    std::string m_DefaultH265subplus_aec;
};

// Video capture and encode (reply 501, root Video).
struct VideoCodeBlock
{
    // Capture, high-definition form (BackLight and DayNight present).
    int m_Brightness_cap = 0;
    int m_Contrast_cap = 0;
    int m_Saturation_cap = 0;
    int m_Sharpness_cap = 0;
    int m_DayNight_cap = 0;
    int m_WhiteBalance_cap = 0;
    int m_BackLight_cap = 0;
    int m_Switch2A_cap = 0;
    int m_BinningSkip_cap = 0;
    int m_TVSystem_cap = 0;
    int m_HFlip_cap = 0;
    int m_VFlip_cap = 0;
    int m_Rotation_cap = 0;
    int m_PreventOverexposure_cap = 0;
    int m_TNF_cap = 0;
    int m_SNF_cap = 0;
    int m_VSTAB_cap = 0;
    int m_LDC_cap = 0;
    int m_FD_cap = 0;
    int m_IrcutMode_cap = 0;
    int m_IrcutSensitivity_cap = 0;
    std::string m_IrcutNightStartTime_cap;
    std::string m_IrcutNightEndTime_cap;
    int m_IrcutKeepColor_cap = 0;
    int m_IrcutLuma_cap = 0;
    std::string m_IrcutLumaList_cap;
    int m_IrcutDelayValue_cap = 0;
    int m_SoftPhotoresistanceSensitivity_cap = 0;
    int m_soft_pr_luma_day_to_night_cap = 0;
    // Capture, standard-definition form (VideoFormat and SaturationCb);
    // reset by every 501 reply before it is read.
    std::string m_VideoFormat_capsd;
    int m_Brightness_capsd = 0;
    int m_SaturationCb_capsd = 0;
    int m_SaturationCr_capsd = 0;
    int m_Contrast_capsd = 0;
    int m_XOffset_capsd = 0;
    int m_YOffset_capsd = 0;
    // Encode / EncodeConfig, Stream "1" (main) and "2" (sub).
    std::string m_Stream_v_ec1;
    std::string m_Resolution_v_ec1;
    std::string m_EncodeFormat_v_ec1;
    std::string m_BitRateControl_v_ec1;
    std::string m_Initquant_v_ec1;
    std::string m_BitRate_v_ec1;
    std::string m_FrameRate_v_ec1;
    std::string m_Stream_v_ec2;
    std::string m_Resolution_v_ec2;
    std::string m_EncodeFormat_v_ec2;
    std::string m_BitRateControl_v_ec2;
    std::string m_Initquant_v_ec2;
    std::string m_BitRate_v_ec2;
    std::string m_FrameRate_v_ec2;
    // AdvacedMediaConfig groups.
    int m_AEStep_ae = 0;
    int m_AETolerance_ae = 0;
    int m_ExposureMode_exp = 0;
    int m_SemiautoMode_exp = 0;
    int m_ExposureTime_exp = 0;
    int m_DaySystemGain_exp = 0;
    int m_NightSystemGain_exp = 0;
    int m_AWBMode_awb = 0;
    int m_AWBRGain_awb = 0;
    int m_AWBBGain_awb = 0;
    int m_Mode_drc = 0;
    int m_StrenthTarget_drc = 0;
    std::string m_DRCStartTime_drc;
    std::string m_DRCEndTime_drc;
    int m_DenoiseMode_dn = 0;
    int m_DenoiseDayStrenth_dn = 0;
    int m_DenoiseNightStrenth_dn = 0;
    int m_ColorStyleMode_cs = 0;
    int m_enable_ldc = 0; // the four lens-correction values: reset by every 501 reply
    int m_centorX_ldc = 0;
    int m_centorY_ldc = 0;
    int m_ratio_ldc = 0;
    int m_enable_starlight = 0;
    int m_DefogMode_defog = 0;
    int m_DefogValue_defog = 0;
    int m_WeightCoefficient_dl = 0;
};

// Capability lists (reply 1031). The texts are stored whole, whatever their
// length; the entry and length limits belong to their readers.
struct CapabilityListBlock
{
    std::string m_CapList_VideoCap;
    std::string m_CapListV2_VideoCap;
    bool m_hasCapListV2 = false; // the latest 1031 reply with a VideoCap carried CapListV2
    std::string m_CapList_AudioCap;
};

// Fill light (reply 1300, root LightConfig).
struct LightConfigBlock
{
    int m_LightMode_LightConfig = 0; // 0 dual light, 1 infrared, 2 white light
    int m_LightCtrl_LightConfig = 0; // 0 automatic, 1 manual
    int m_LightVal_LightConfig = 0;  // brightness 0..100
};
