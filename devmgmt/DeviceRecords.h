// Copies between the device management records: LiveDevice (the registry's
// record), DeviceDbRow (a tb_dev_info row) and texts. A row's texts hold 31
// bytes and a terminator: a text that does not fit is refused, never cut.
#pragma once

#include "store/StoreRows.h"

#include <QByteArray>
#include <QString>
#include <cstring>

struct LiveDevice;

// Zero-fills the field and copies at most its size - 1 bytes of text.
template <size_t N> void copyField(char (&field)[N], const char *text)
{
    std::memset(field, 0, N);
    if (text)
        std::memcpy(field, text, strnlen(text, N - 1));
}

template <size_t N> void copyField(char (&field)[N], const QByteArray &text)
{
    copyField(field, text.constData());
}

// A record's UTF-8 text field, read within its size.
template <size_t N> QString fieldString(const char (&field)[N])
{
    return QString::fromUtf8(field, int(strnlen(field, N)));
}

// True when text and its terminator fit a field of n bytes.
inline bool fitsField(const QByteArray &text, size_t n)
{
    return size_t(text.size()) < n && !text.contains('\0');
}

// A row for storing the device: id, ip, name, sn, dev_group, type, user, pwd,
// status, play_status, ptz_port (log-in port), video_port (stream port);
// result and broadcast 0. False (row zeroed) when a text does not fit.
bool deviceRowFrom(const LiveDevice &device, DeviceDbRow *row);

// The device's address, or its display name when empty, for messages.
QByteArray deviceLabel(const LiveDevice &device);

// A fresh record carrying what the main window's delete and edit handlers
// read of the device: address, serial, name, group, user, password, kind,
// channel and channel count, log-in handle, stream port, database id.
LiveDevice deviceCopy(const LiveDevice &device);
