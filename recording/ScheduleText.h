// Texts of a record strategy's fixed fields, shared by the engine and the page.
#pragma once

#include "store/StoreRows.h"

#include <QString>
#include <cstring>

// The strategy's name: the UTF-8 bytes of its 32-byte field up to the first zero.
inline QString scheduleName(const RecordScheduleInfo &rec)
{
    return QString::fromUtf8(rec.name, int(strnlen(rec.name, sizeof rec.name)));
}
