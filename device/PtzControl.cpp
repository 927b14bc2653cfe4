/*
 * Builds a pan-tilt-zoom control text and sends it through the device library's sendControlXml
 * under the device's login handle. For recorder kinds a channelid element holding the channel
 * minus one comes first. For example, channel 3 gives <channelid>2</channelid>, a newline, then
 * the command. sendPresetCmd sends the same way.
 */
#include "device/PtzControl.h"

#include "common/LogWriter.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"

namespace {
constexpr int kCommandBufferSize = 512;
}

QByteArray PtzControl::composeCommand(const LiveDevice *device, const char *command)
{
    if (!device || !command)
        return QByteArray();
    QByteArray text;
    if (isRecorderKind(device->kind))
        text = QByteArray("<channelid>") + QByteArray::number(device->channel - 1)
               + "</channelid>\n" + command;
    else
        text = command;
    // A result of 512 bytes or more comes back empty, which sendXmlCmd logs as too long and
    // answers with -1.
    if (text.size() >= kCommandBufferSize)
        return QByteArray();
    return text;
}

int PtzControl::sendXmlCmd(const LiveDevice *device, const char *command)
{
    if (!device || !command)
        return -1;
    const QByteArray text = composeCommand(device, command);
    if (text.isEmpty()) {
        writeLog(0, "PTZ command of %d bytes too long, not sent", int(qstrlen(command)));
        return -1;
    }
    const ZentrikApi &api = zentrikApi();
    if (!api.sendControlXml)
        return -1;
    return api.sendControlXml(device->loginHandle, text.constData());
}

int PtzControl::sendPresetCmd(const LiveDevice *device, const char *command)
{
    return sendXmlCmd(device, command);
}
