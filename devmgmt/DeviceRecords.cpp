/*
 * Builds a tb_dev_info row from a device record, picks a display label for a device, and makes a
 * fresh device record with its identity and log-in fields. Every text goes through put, which
 * checks the fit before copying, so a row is either complete or all zero.
 */
#include "devmgmt/DeviceRecords.h"

#include "device/DeviceManager.h"
#include "device/LiveDevice.h"

namespace {

// Reads text up to its first NUL or its M bytes, then copies it only when it fits with its
// terminator: 31 bytes fit a 32-byte field, 32 bytes do not.
template<size_t N, size_t M> bool put(char (&field)[N], const char (&text)[M])
{
    const QByteArray bytes(text, int(strnlen(text, M)));
    if (!fitsField(bytes, N))
        return false;
    copyToField(field, bytes);
    return true;
}

} // namespace

bool deviceRowFrom(const DeviceConfig &device, DeviceDbRow *row)
{
    std::memset(row, 0, sizeof *row);
    row->id = device.dbId;
    row->type = kindCode(device.kind);
    row->status = device.status;
    row->ptz_port = device.loginPort;
    row->video_port = device.streamPort;
    // The && chain stops at the first text that does not fit, leaving later fields unset.
    const bool fits = put(row->ip, device.address) && put(row->name, device.name)
                      && put(row->sn, device.serialNumber) && put(row->dev_group, device.group)
                      && put(row->user, device.user) && put(row->pwd, device.password)
                      && put(row->play_status, device.playStatus);
    // Zeroing again keeps a partly filled row from reaching the caller when it returns false.
    if (!fits)
        std::memset(row, 0, sizeof *row);
    return fits;
}

QByteArray deviceLabel(const DeviceConfig &device)
{
    // The address is preferred; the name is used only when the address is empty.
    const QByteArray address(device.address, int(strnlen(device.address, sizeof device.address)));
    return address.isEmpty()
                   ? QByteArray(device.name, int(strnlen(device.name, sizeof device.name)))
                   : address;
}

DeviceConfig deviceCopy(const DeviceConfig &device)
{
    DeviceConfig copy;
    // Fields not copied below, such as status and playStatus, keep whatever initDevice sets.
    DeviceManager::initDevice(&copy);
    copyToField(copy.address, device.address);
    copyToField(copy.serialNumber, device.serialNumber);
    copyToField(copy.name, device.name);
    copyToField(copy.group, device.group);
    copyToField(copy.user, device.user);
    copyToField(copy.password, device.password);
    copy.kind = device.kind;
    copy.channel = device.channel;
    copy.channelCount = device.channelCount;
    copy.loginHandle = device.loginHandle;
    copy.streamPort = device.streamPort;
    copy.dbId = device.dbId;
    return copy;
}
