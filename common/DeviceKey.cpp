#include "common/DeviceKey.h"

#include <cstring>

bool isSafeDeviceKey(const char *key)
{
    if (!key || !key[0] || std::strstr(key, ".."))
        return false;
    for (const char *p = key; *p; ++p) {
        const char c = *p;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
                           || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}
