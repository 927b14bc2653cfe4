/*
 * Holds the program-wide client core pointer, the logged-in user name and the registered record
 * engine factory. The constructor builds the three owned parts and, only when a factory has been
 * registered, the record engine.
 */
#include "device/ClientCore.h"

#include "device/DeviceManager.h"
#include "device/LiveStreamManager.h"
#include "device/LoginScope.h"
#include "device/PtzControl.h"

#include <cstring>

ClientCore *g_clientCore = nullptr;
char g_loginUser[32] = {};

namespace {
RecordEngineFactory g_recordEngineFactory = nullptr; // GUI thread only
} // namespace

void setRecordEngineFactory(RecordEngineFactory factory)
{
    g_recordEngineFactory = factory;
}

RecordEngineFactory recordEngineFactory()
{
    return g_recordEngineFactory;
}

void setLoginUser(const char *name)
{
    // Zero-filling first and copying at most 31 bytes always leaves a terminating NUL. A
    // 40-character name keeps its first 31, and a null name leaves the buffer empty.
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
    // The factory must be registered before the core is made. Otherwise recordManager() stays null
    // for the core's whole life.
    if (g_recordEngineFactory)
        m_recordEngine.reset(g_recordEngineFactory(this));
}

ClientCore::~ClientCore()
{
    // cleanup() normally ran already; the engine is stopped then and the
    // pointers below are null.
    if (m_recordEngine)
        m_recordEngine->shutdown();
    // After cleanup() these pointers are null, and deleting them does nothing.
    delete m_liveStreamManager;
    delete m_deviceManager;
    delete m_ptzControl;
}
