// The calls of the device library (ZK_*) and the player library (OM_*) that
// the client core makes, as a table of function pointers. The default table
// calls the real libraries; tests install a fake table with setSdkApi.
#pragma once

#include "ombrel.h"
#include "zentrik.h"

using SdkStatusCallback = ZK_StatusCallback;
using SdkMessageCallback = ZK_MessageCallback;
using SdkPlatformMessageCallback = ZK_PlatformMessageCallback;
using SdkPlatformDataCallback = ZK_PlatformDataCallback;
using SdkNoopCallback = ZK_LogCallback;
using SdkPlayerLogCallback = OM_LogCallback;

struct SdkApi
{
    int (*init)(int mode) = nullptr;
    int (*cleanup)() = nullptr;
    int (*setLocalOption)(int option) = nullptr;
    int (*setPlatformOption)(int option) = nullptr;
    int (*setStatusCallback)(SdkStatusCallback cb, void *user) = nullptr;
    int (*setMessageCallback)(SdkMessageCallback cb, void *user) = nullptr;
    int (*setPlatformMessageCallback)(SdkPlatformMessageCallback cb) = nullptr;
    int (*setPlatformDataCallback)(SdkPlatformDataCallback cb) = nullptr;
    int (*setNoopCallback)(SdkNoopCallback cb, int value) = nullptr;
    // One of the device library's settings (ZK_OPTION_*); 0, or -1.
    int (*setOption)(const char *name, const char *value) = nullptr;
    // Blocks for one attempt; 0 on success, a negative error code otherwise.
    int (*loginPlatform)(const char *user, const char *password, const char *host, int port,
                         const char *version, const char *extra) = nullptr;
    int (*sendControlXml)(int loginHandle, const char *text) = nullptr;
    // Configuration traffic (DeviceConfigCmd); replies follow as messages.
    int (*getConfig)(int loginHandle, int command, int channel, const char *param, int paramLength,
                     int *out) = nullptr;
    int (*setConfig)(int loginHandle, int command, int channel, const char *xml, int length) = nullptr;
    int (*systemControl)(int loginHandle, int command, int argument, const char *param) = nullptr;
    // A command to a device by cloud identifier (platform log-in); the answer
    // follows as a platform message of the same code.
    int (*sendCommandById)(const char *cloudId, int command, const char *text) = nullptr;

    int (*playerSetLogCallback)(SdkPlayerLogCallback cb, int value) = nullptr;
    int (*playerInit)() = nullptr;
    int (*playerCleanup)() = nullptr;
};

// The table in use. Set before any thread calls through it.
const SdkApi &sdkApi();
void setSdkApi(const SdkApi &api);
// The table of the real libraries.
SdkApi librarySdkApi();
