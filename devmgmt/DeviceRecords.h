// Texts for the device management records (DeviceDbRow, a tb_dev_info row):
// a row's texts hold 31 bytes and a terminator; a text that does not fit is
// refused, never cut. Storing new devices is the core's (DeviceStore).
#pragma once

#include "common/FixedText.h"
#include "store/StoreRows.h"

#include <QByteArray>
#include <QString>
#include <cstring>

// True when text and its terminator fit a field of n bytes.
inline bool fitsField(const QByteArray &text, size_t n)
{
    return size_t(text.size()) < n && !text.contains('\0');
}
