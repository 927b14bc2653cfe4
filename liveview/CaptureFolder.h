// Where a cell's snapshots and manual recordings go:
//   <folder>/<device>/<yyyyMMdd>/            single devices
//   <folder>/<device>/<yyyyMMdd>/CH_nn/      recorder channels
// <folder> is the settings' snapshot or record folder ("<program>/picture"
// or "<program>/Video" when empty); <device> the device's address or cloud
// identifier (for a recorder channel the part before "-CH-"), made safe to
// be one folder level.
#pragma once

#include "common/DeviceKey.h"

#include <QByteArray>
#include <QDate>
#include <functional>

struct LiveDevice;

namespace CaptureFolder {

enum Kind { Snapshot, Recording };

// The folders the settings name: record folder, snapshot folder and the
// picture format word. The client wires its settings here; until then both
// folders are empty (the program folder's defaults) and the format is 0.
struct Settings
{
    QByteArray recordFolder;
    QByteArray snapshotFolder;
    int pictureFormat = 0;
};
void setSettingsSource(std::function<Settings()> source);
Settings settings();

// One folder level from a name (shell/DeviceKey.h; record folders use it too).
using ::safeFolderName;

// The folder text for a device, kind and day (ends with "/"). base is the
// configured folder, programDir the program folder.
QByteArray folderFor(const LiveDevice *device,
                     Kind kind,
                     const QByteArray &base,
                     const QByteArray &programDir,
                     const QDate &day);

} // namespace CaptureFolder
