#include "liveview/DeviceCommandApi.h"

namespace {
DeviceCommandApi g_api; // GUI thread only
} // namespace

const DeviceCommandApi &deviceCommandApi()
{
    return g_api;
}

void setDeviceCommandApi(const DeviceCommandApi &api)
{
    g_api = api;
}
