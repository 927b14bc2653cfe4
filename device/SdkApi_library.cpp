#include "device/SdkApi.h"

#include "zentrik.h"

// The device library's functions; the player library's join once it is linked.
SdkApi librarySdkApi()
{
    SdkApi api;
    api.init = ZK_Init;
    api.cleanup = ZK_Cleanup;
    api.setLocalOption = ZK_SetLocalOption;
    api.setPlatformOption = ZK_SetPlatformOption;
    api.setStatusCallback = ZK_SetStatusCallback;
    api.setMessageCallback = ZK_SetMessageCallback;
    api.setPlatformMessageCallback = ZK_SetPlatformMessageCallback;
    api.setPlatformDataCallback = ZK_SetPlatformDataCallback;
    api.setNoopCallback = ZK_SetNoopCallback;
    api.loginPlatform = ZK_LoginPlatform;
    api.sendControlXml = ZK_SendControlXml;
    return api;
}
