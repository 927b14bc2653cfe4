#include "nvrconfig/NvrUserRecord.h"

QByteArray NvrUserRecord::fitField(const QByteArray &value)
{
    if (value.size() <= kFieldBytes)
        return value;
    int end = kFieldBytes;
    // Back over continuation bytes (10xxxxxx) to the start of the character
    // that would be cut.
    while (end > 0 && (quint8(value[end]) & 0xC0) == 0x80)
        --end;
    return value.left(end);
}

void NvrUserRecord::wipePassword()
{
    password.fill('\0');
    password.clear();
}
