/*
 * Builds the channel texts the recorder pages share: the registry key of a channel's own record, a
 * check of that record's state, the REQUEST_PARAM that asks for one channel or for all, and a
 * wrapper that puts one root around a reply made of side-by-side blocks.
 */
#include "nvrconfig/NvrChannelText.h"

#include "common/ChannelName.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "nvrconfig/NvrRequestText.h"

namespace NvrChannelText {

QString channelKey(const LiveDevice *recorder, int index)
{
    // The pages count channels from 0 and the key counts from 1, so index 0 gives the key ending
    // in "-CH-1".
    return ::channelKey(recorder->address, index + 1);
}

Access channelAccess(const LiveDevice *recorder, int index)
{
    if (!recorder)
        return Access::Usable;
    LiveDevice *own = nullptr;
    // Without the client core, its device manager or a record of the channel's own, own stays null
    // and the channel counts as usable; only a found record that is not Online is refused.
    if (g_clientCore && g_clientCore->deviceManager())
        g_clientCore->deviceManager()->findDevice(channelKey(recorder, index), &own);
    if (own && own->state.load() != DeviceState::Online)
        return Access::Offline;
    return Access::Usable;
}

QByteArray requestParam(int index, AllForm allForm)
{
    QByteArray id = QByteArray::number(index);
    // Only 255 takes the per-form spelling ("ff" or "0xff"); any other index is written in
    // decimal, so 3 gives "3".
    if (index == kAllChannels)
        id = allForm == AllAsHex ? QByteArray("ff") : QByteArray("0xff");
    return NvrRequestText::flat("REQUEST_PARAM", {{"ChannelId", id}});
}

QString channelBlocksText(const QByteArray &bytes)
{
    return QStringLiteral("<MESSAGE_BODY>") + QString::fromUtf8(bytes)
           + QStringLiteral("</MESSAGE_BODY>");
}

} // namespace NvrChannelText
