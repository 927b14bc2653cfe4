// The play mode every player port that shows a device's stream gets before it
// starts playing: under platform log-in the platform's streams are paced by
// their time stamps (OM_PLAYMODE_NORMAL); a device's own streams are shown at
// once, late frames dropped (OM_PLAYMODE_LIVE). Used by the live streams and
// the playback side, on the threads that open their ports (the log-in type is
// set before any stream starts).
#pragma once

// The mode for the current log-in type.
int playerPortMode();
// Sets it on the port; the player's answer is not used.
void setPlayerPortMode(int port);
