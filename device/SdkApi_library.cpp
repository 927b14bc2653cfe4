#include "device/SdkApi.h"

// Filled with the device and player libraries' functions once they are linked.
SdkApi librarySdkApi()
{
    return SdkApi();
}
