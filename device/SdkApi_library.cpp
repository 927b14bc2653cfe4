/*
 * Fills the call table with the device library's ZK_* functions and the player library's OM_*
 * functions. sdkApi() starts from this table until setSdkApi replaces it.
 */
#include "device/SdkApi.h"

#include "ombrel.h"
#include "zentrik.h"

// The device library's and the player library's functions.
SdkApi librarySdkApi()
{
    // Every member starts null, so a member added to SdkApi stays null in the real table until it
    // is assigned below.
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
    api.setOption = ZK_SetOption;
    api.loginPlatform = ZK_LoginPlatform;
    api.sendControlXml = ZK_SendControlXml;
    api.getConfig = ZK_GetConfig;
    api.setConfig = ZK_SetConfig;
    api.systemControl = ZK_SystemControl;
    api.sendCommandById = ZK_SendCommandById;
    api.playerSetLogCallback = OM_SetLogCallback;
    api.playerInit = OM_Init;
    api.playerCleanup = OM_Cleanup;
    return api;
}
