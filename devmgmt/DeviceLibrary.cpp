/*
 * Forwards each search, re-addressing, factory-reset, firmware and configuration call one-to-one
 * to its ZK_* library function and returns the library's code unchanged. deviceLibrary() hands out
 * the installed replacement when there is one, otherwise a default instance that calls the
 * library. setDeviceLibrary installs or clears that replacement.
 */
#include "devmgmt/DeviceLibrary.h"

#include "zentrik.h"

#include <atomic>

int DeviceLibrary::startSearch()
{
    return ZK_StartSearch();
}

int DeviceLibrary::stopSearch()
{
    return ZK_StopSearch();
}

int DeviceLibrary::searchCount()
{
    return ZK_GetSearchCount();
}

int DeviceLibrary::searchResult(int index, SearchDevInfo *info)
{
    return ZK_GetSearchResult(index, info);
}

int DeviceLibrary::setSearchedDeviceNet(int searchIndex, const SearchDevInfo *info)
{
    return ZK_SetSearchedDeviceNet(searchIndex, info);
}

int DeviceLibrary::restoreSearchedDevice(int searchIndex, const SearchDevInfo *info)
{
    return ZK_RestoreSearchedDevice(searchIndex, info);
}

int DeviceLibrary::upgradeFirmware(int loginHandle, const char *path)
{
    return ZK_UpgradeFirmware(loginHandle, path);
}

int DeviceLibrary::upgradeProgress(int loginHandle)
{
    return ZK_GetUpgradeProgress(loginHandle);
}

int DeviceLibrary::uploadConfigFile(int loginHandle, const char *path)
{
    return ZK_UploadConfigFile(loginHandle, path);
}

int DeviceLibrary::downloadConfigFile(int loginHandle, const char *target)
{
    return ZK_DownloadConfigFile(loginHandle, target);
}

namespace {
// An atomic pointer, so a worker reading it while the GUI thread sets it sees either the old
// pointer or the new one; the object itself is not owned here.
std::atomic<DeviceLibrary *> s_library{nullptr}; // set by tests before any worker runs
}

DeviceLibrary *deviceLibrary()
{
    // The function-local static is built on the first call, and C++ makes that first construction
    // thread-safe.
    static DeviceLibrary calls;
    DeviceLibrary *replaced = s_library.load();
    return replaced ? replaced : &calls;
}

void setDeviceLibrary(DeviceLibrary *library)
{
    // Storing null makes deviceLibrary() fall back to the default instance.
    s_library = library;
}
