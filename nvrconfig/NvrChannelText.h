// What the channel pages (stream, preview) share: the registry key of a
// recorder channel's own record, whether a channel may be asked for, the
// channel list with one empty record per channel, and the REQUEST_PARAM text
// that asks for one channel (or, as 255, all of them).
#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QMap>
#include <QSignalBlocker>
#include <QString>

struct LiveDevice;

namespace NvrChannelText {

// How the channel 255 ("all") is written: "ff" (capability) or "0xff"
// (encode and OSD blocks). Other indexes go in decimal.
enum AllForm { AllAsHex, AllAs0xHex };
constexpr int kAllChannels = 255;

// "<address>-CH-<index + 1>".
QString channelKey(const LiveDevice *recorder, int index);
// A channel may be asked for unless its own record in the registry is off
// line or reached through ONVIF (no record of its own: asked for).
bool channelUsable(const LiveDevice *recorder, int index);

// Fills the channel list with 1..count, one fresh record per channel in
// records (which the caller emptied), and shows `channel` (1-based; the
// first when out of range) without asking for anything on the way.
template<class Record>
void fillChannelList(QComboBox *list, QMap<int, Record *> &records, int count, int channel)
{
    const QSignalBlocker block(list);
    list->clear();
    for (int i = 0; i < count; ++i) {
        list->addItem(QString::number(i + 1));
        auto *record = new Record;
        record->channelIndex = i;
        records.insert(i, record);
    }
    list->setCurrentIndex(channel - 1 < count ? channel - 1 : 0);
}
// "<REQUEST_PARAM\r\nChannelId=\"<index>\"\r\n/>".
QByteArray requestParam(int index, AllForm allForm);

// A reply of per-channel blocks (elements side by side, no root of its own)
// as one document to parse: its UTF-8 text inside a MESSAGE_BODY element. A
// decoder for parseDeviceReply (common/DeviceReply.h).
QString channelBlocksText(const QByteArray &bytes);

} // namespace NvrChannelText
