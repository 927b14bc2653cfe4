/*
 * Chooses the player's play mode from the log-in type and applies it to a port when the player
 * offers setPlayMode.
 */
#include "device/PlayerPortMode.h"

#include "common/Globals.h"
#include "device/LibraryApi.h"

int playerPortMode()
{
    return g_loginType == LoginType::Platform ? OM_PLAYMODE_NORMAL : OM_PLAYMODE_LIVE;
}

void setPlayerPortMode(int port)
{
    if (ombrelApi().setPlayMode)
        ombrelApi().setPlayMode(port, playerPortMode());
}
