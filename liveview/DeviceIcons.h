// Which icon a device tree item shows for the state of its record.
#pragma once

struct LiveDevice;

enum class DeviceIcon {
    Unchanged = 0, // the rule leaves the item's icon as it is
    Online,
    Offline,
    Service,
    Group,
    Record,
    Play,
    PlayRecord,
    ErrPwNvr,
    ErrPwCamera,
    Nvr,
};

class DeviceIcons
{
public:
    // The icon of an item refreshed on its own. recorderItem: the item shows
    // a recorder itself (kind 1 or 3, channel 0).
    static DeviceIcon forItem(const LiveDevice *record, bool recorderItem);
    // The icon of a channel item refreshed with all channels of its recorder.
    static DeviceIcon forChannel(const LiveDevice *record);
    // The icon of an online record by what its streams do: online when no
    // stream has viewers, play / play and record when a stream is shown,
    // record when one is recorded or saved.
    static DeviceIcon forOnlineStreams(const LiveDevice *record);
    // Skin file name of an icon ("" for Unchanged).
    static const char *fileName(DeviceIcon icon);
};
