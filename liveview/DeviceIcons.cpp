/*
 * Maps a device record's state, and what its streams are doing, to a tree icon. forItem and
 * forChannel choose by state and hand online records to forOnlineStreams. fileName turns the
 * chosen icon into a skin file name.
 */
#include "liveview/DeviceIcons.h"

#include "device/LiveDevice.h"
#include "device/LiveStreamSlots.h"

#include <QMutexLocker>

DeviceIcon DeviceIcons::forOnlineStreams(const LiveDevice *record)
{
    bool hasWindows = false;
    bool shown = false;
    bool recorded = false;
    // The flags are gathered across all slots, each read under its own lock. For example, one slot
    // shown and another recording gives PlayRecord.
    for (const StreamSlot &slot : record->streams) {
        QMutexLocker lock(&slot.lock);
        hasWindows = hasWindows || liveslots::hasViewers(slot);
        shown = shown || slot.shown;
        recorded = recorded || slot.recording || slot.saving;
    }
    if (!hasWindows)
        return DeviceIcon::Online;
    if (shown)
        return recorded ? DeviceIcon::PlayRecord : DeviceIcon::Play;
    // A stream that has viewers but is neither shown nor recorded still gives Online.
    return recorded ? DeviceIcon::Record : DeviceIcon::Online;
}

DeviceIcon DeviceIcons::forItem(const LiveDevice *record, bool recorderItem)
{
    if (!record)
        return DeviceIcon::Unchanged;
    switch (record->state) {
    case DeviceState::Online:
        // While online, a recorder's own item keeps its icon; only a refused log-in changes it.
        return recorderItem ? DeviceIcon::Unchanged : forOnlineStreams(record);
    case DeviceState::LoginRefused:
        return recorderItem ? DeviceIcon::ErrPwNvr : DeviceIcon::ErrPwCamera;
    case DeviceState::Offline:
        return recorderItem ? DeviceIcon::Unchanged : DeviceIcon::Offline;
    default:
        return DeviceIcon::Unchanged;
    }
}

DeviceIcon DeviceIcons::forChannel(const LiveDevice *record)
{
    if (!record)
        return DeviceIcon::Unchanged;
    return record->state == DeviceState::Online ? forOnlineStreams(record) : DeviceIcon::Offline;
}

const char *DeviceIcons::fileName(DeviceIcon icon)
{
    switch (icon) {
    case DeviceIcon::Online:
        return "icnOnline.png";
    case DeviceIcon::Offline:
        return "icnOffline.png";
    case DeviceIcon::Service:
        return "icnService.png";
    case DeviceIcon::Group:
        return "icnGroup.png";
    case DeviceIcon::Record:
        return "icnRecord.png";
    case DeviceIcon::Play:
        return "icnPlay.png";
    case DeviceIcon::PlayRecord:
        return "icnPlayRecord.png";
    case DeviceIcon::ErrPwNvr:
        return "icnErrPwNvrDev.png";
    case DeviceIcon::ErrPwCamera:
        return "icnErrPwCamera.png";
    case DeviceIcon::Nvr:
        return "icnNvrDev.png";
    case DeviceIcon::Unchanged:
        break;
    }
    // Unchanged, and any value outside the listed cases, falls through to the empty name.
    return "";
}
