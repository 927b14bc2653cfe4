/*
 * Tests on a device's capability record. Each returns true when any of the flags it reads is set;
 * for example, fillLight is true for any of the three light board kinds, and smartAnalysis for
 * either detection kind.
 */
#include "devconfig/DevCapability.h"
#include "remotecfg/RemoteConfigTables.h"

namespace RemoteConfigConditions {

bool cloudHost(const DevCapability &c)
{
    return c.p2p_function_config;
}

bool smartAnalysis(const DevCapability &c)
{
    return c.RegionDetection || c.CrossBoundaryDetection;
}

bool inputAlarm(const DevCapability &c)
{
    return c.gpio_input;
}

bool pictureCapture(const DevCapability &c)
{
    return c.picture_capture;
}

bool audio(const DevCapability &c)
{
    return c.audio_support;
}

bool fillLight(const DevCapability &c)
{
    return c.LightBoard_DoublePWM_IPC || c.LightBoard_SinglePWM_IPC || c.LightBoard_LightCtrl_IPC;
}

bool privacyMask(const DevCapability &c)
{
    return c.video_mask;
}

bool deviceLog(const DevCapability &c)
{
    return c.log;
}

} // namespace RemoteConfigConditions
