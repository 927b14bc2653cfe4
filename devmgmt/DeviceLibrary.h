// The device library calls of device management (ZK_*): the LAN search,
// network changes and factory resets of found devices, firmware and
// configuration transfers. The default calls the library; tests install
// their own. The one door for these calls in this folder.
//
// setSearchedDeviceNet may be called from the re-addressing workers; all
// others from the GUI thread.
#pragma once

struct SearchDevInfo;

class DeviceLibrary
{
public:
    virtual ~DeviceLibrary() = default;

    virtual int startSearch();
    virtual int stopSearch();
    virtual int searchCount();
    // 0 = record filled.
    virtual int searchResult(int index, SearchDevInfo *info);
    // 0 = the device took the settings (or the netcom byte).
    virtual int setSearchedDeviceNet(int searchIndex, const SearchDevInfo *info);
    virtual int restoreSearchedDevice(int searchIndex, const SearchDevInfo *info);
    // path in the local 8-bit encoding; 0 = upload started.
    virtual int upgradeFirmware(int loginHandle, const char *path);
    // 0-99 percent, 100 done, -1 failed.
    virtual int upgradeProgress(int loginHandle);
    // paths in UTF-8; 0 = transfer started.
    virtual int uploadConfigFile(int loginHandle, const char *path);
    virtual int downloadConfigFile(int loginHandle, const char *target);
};

// The calls in use (the library unless replaced). Replace before any worker runs.
DeviceLibrary *deviceLibrary();
// null restores the library; the caller keeps ownership.
void setDeviceLibrary(DeviceLibrary *library);
