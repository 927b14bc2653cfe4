/*
 * Keeps the one call table in use; its first use fills it with the real libraries' functions.
 */
#include "device/SdkApi.h"

namespace {

SdkApi &currentApi()
{
    static SdkApi api = librarySdkApi();
    return api;
}

} // namespace

const SdkApi &sdkApi()
{
    return currentApi();
}

void setSdkApi(const SdkApi &api)
{
    currentApi() = api;
}
