// The client's folder block: manual recordings, snapshots, playback backups,
// and the language of the current settings. Copied by value.
#pragma once

#include <cstdint>

struct PathConfig
{
    char record_path[300];
    char snapshot_path[300];
    char replay_backup_path[300];
    int32_t reserved;
    int32_t language;
};
static_assert(sizeof(PathConfig) == 908, "PathConfig");

struct PlaybackPathSettings;

// Clears out, then copies the settings page's folder block into it (left
// empty when there is no settings page). GUI thread.
void getPathConfig(PathConfig *out);
// The block's first 904 bytes (the three folders and the reserved value) as
// the playback registry keeps them.
void copyToPlaybackSettings(const PathConfig &paths, PlaybackPathSettings *block);
