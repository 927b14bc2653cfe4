#include "device/ClientCore.h"

#include "device/DeviceManager.h"
#include "device/LoginScope.h"
#include "device/PtzControl.h"

#include <cstring>

#if __has_include("device/LiveStreamManager.h")
#include "device/LiveStreamManager.h"
#define KORVANE_HAVE_LIVE_STREAMS 1
#endif
#if __has_include("recording/RecordManager.h")
#include "recording/RecordManager.h"
#define KORVANE_HAVE_RECORD_ENGINE 1
#endif

ClientCore *g_clientCore = nullptr;
char g_loginUser[32] = {};

void setLoginUser(const char *name)
{
    std::memset(g_loginUser, 0, sizeof g_loginUser);
    if (name)
        std::memcpy(g_loginUser, name, strnlen(name, sizeof g_loginUser - 1));
}

ClientCore::ClientCore(void *user)
    : m_user(user)
{
#ifdef KORVANE_HAVE_LIVE_STREAMS
    m_liveStreamManager = new LiveStreamManager;
#endif
    m_deviceManager = new DeviceManager;
    m_ptzControl = new PtzControl;
#ifdef KORVANE_HAVE_RECORD_ENGINE
    m_recordManager = new RecordManager;
#endif
}

ClientCore::~ClientCore()
{
    // cleanup() normally ran already; these are null then.
#ifdef KORVANE_HAVE_LIVE_STREAMS
    delete m_liveStreamManager;
#endif
    delete m_deviceManager;
    delete m_ptzControl;
    // The record engine stays until the process ends.
}
