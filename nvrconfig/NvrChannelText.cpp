#include "nvrconfig/NvrChannelText.h"

#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "nvrconfig/NvrRequestText.h"

namespace NvrChannelText {

QString channelKey(const LiveDevice *recorder, int index)
{
    return DeviceManager::channelKey(recorder->address, index + 1);
}

QByteArray requestParam(int index, AllForm allForm)
{
    QByteArray id = QByteArray::number(index);
    if (index == kAllChannels)
        id = allForm == AllAsHex ? QByteArray("ff") : QByteArray("0xff");
    return NvrRequestText::flat("REQUEST_PARAM", {{"ChannelId", id}});
}

} // namespace NvrChannelText
