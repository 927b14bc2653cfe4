/*
 * Two guards for names from outside that become folder names: isSafeDeviceKey rejects a key
 * outright, while safeFolderName rewrites one.
 */
#include "common/DeviceKey.h"

#include <cstring>

bool isSafeDeviceKey(const char *key)
{
    // ".." is refused first, since "a..b" would otherwise pass on its characters alone.
    if (!key || !key[0] || std::strstr(key, ".."))
        return false;
    for (const char *p = key; *p; ++p) {
        const char c = *p;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                           || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

QByteArray safeFolderName(const QByteArray &name)
{
    if (name.isEmpty() || name == ".")
        return QByteArrayLiteral("_");
    QByteArray out = name;
    for (int i = 0; i < out.size(); ++i) {
        const char c = out.at(i);
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                             || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        // The check reads the character already rewritten before it. So "..." becomes "._." and
        // "a..b/c" becomes "a._b_c".
        if (!allowed || (c == '.' && i > 0 && out.at(i - 1) == '.'))
            out[i] = '_';
    }
    return out;
}
