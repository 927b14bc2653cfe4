// Copies between the device management records: DeviceConfig (a device's
// configuration, copied out of the registry), DeviceDbRow (a tb_dev_info row)
// and texts. A row's texts hold 31 bytes and a terminator: a text that does
// not fit is refused, never cut.
#pragma once

#include "common/FixedText.h"
#include "store/StoreRows.h"

#include <QByteArray>
#include <QString>
#include <cstring>

struct DeviceConfig;

// True when text and its terminator fit a field of n bytes.
inline bool fitsField(const QByteArray &text, size_t n)
{
    return size_t(text.size()) < n && !text.contains('\0');
}

// A row for storing the device: id, ip, name, sn, dev_group, type, user, pwd,
// status, play_status, ptz_port (log-in port), video_port (stream port);
// result and broadcast 0. False (row zeroed) when a text does not fit.
bool deviceRowFrom(const DeviceConfig &device, DeviceDbRow *row);

// The device's address, or its display name when empty, for messages.
QByteArray deviceLabel(const DeviceConfig &device);

// A fresh record carrying what the main window's delete and edit handlers
// read of the device: address, serial, name, group, user, password, kind,
// channel and channel count, log-in handle, stream port, database id.
DeviceConfig deviceCopy(const DeviceConfig &device);
