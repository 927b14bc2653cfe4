#include "device/ClientCore.h"

#include "device/DeviceManager.h"
#include "device/LiveStreamManager.h"
#include "device/LoginScope.h"
#include "device/PtzControl.h"

#include <cstring>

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
    m_liveStreamManager = new LiveStreamManager;
    m_deviceManager = new DeviceManager;
    m_ptzControl = new PtzControl;
    // m_recordManager stays null: the record engine is not part of the build.
}

ClientCore::~ClientCore()
{
    // cleanup() normally ran already; these are null then.
    delete m_liveStreamManager;
    delete m_deviceManager;
    delete m_ptzControl;
    // The record engine stays until the process ends.
}
