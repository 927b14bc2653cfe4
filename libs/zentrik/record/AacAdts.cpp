#include "AacAdts.h"

extern "C" {
#include <libavcodec/bsf.h>
#include <libavcodec/packet.h>
}

#include <cstring>

namespace zentrik::record {

namespace {
const int kRates[13]
        = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350};
}

bool parseAdtsHeader(const uint8_t *data, size_t length, AdtsFrame *frame)
{
    if (!data || length < 7 || data[0] != 0xFF || (data[1] & 0xF6) != 0xF0)
        return false;
    const bool protectionAbsent = data[1] & 0x01;
    AdtsFrame f;
    f.objectType = ((data[2] >> 6) & 0x03) + 1;
    f.rateIndex = (data[2] >> 2) & 0x0F;
    f.channelConfig = ((data[2] & 0x01) << 2) | ((data[3] >> 6) & 0x03);
    f.frameLength
            = (size_t(data[3] & 0x03) << 11) | (size_t(data[4]) << 3) | ((data[5] >> 5) & 0x07);
    f.rawBlocks = (data[6] & 0x03) + 1;
    f.headerLength = protectionAbsent ? 7 : 9;
    if (f.rateIndex > 12 || f.frameLength <= f.headerLength || f.frameLength > length)
        return false;
    *frame = f;
    return true;
}

int aacRateIndex(int sampleRate)
{
    for (int i = 0; i < 13; ++i) {
        if (kRates[i] == sampleRate)
            return i;
    }
    return -1;
}

int aacRateFromIndex(int index)
{
    return index >= 0 && index < 13 ? kRates[index] : 0;
}

std::vector<uint8_t> audioSpecificConfig(int objectType, int rateIndex, int channelConfig)
{
    return {uint8_t((objectType << 3) | (rateIndex >> 1)),
            uint8_t(((rateIndex & 1) << 7) | (channelConfig << 3))};
}

bool parseAudioSpecificConfig(
        const uint8_t *data, size_t length, int *objectType, int *rateIndex, int *channelConfig)
{
    if (!data || length < 2)
        return false;
    *objectType = data[0] >> 3;
    *rateIndex = ((data[0] & 0x07) << 1) | (data[1] >> 7);
    *channelConfig = (data[1] >> 3) & 0x0F;
    return *objectType > 0 && *objectType < 31 && *rateIndex < 13;
}

AdtsToRaw::AdtsToRaw()
    : m_packet(av_packet_alloc())
{}

AdtsToRaw::~AdtsToRaw()
{
    av_bsf_free(&m_filter);
    av_packet_free(&m_packet);
}

void AdtsToRaw::reset()
{
    av_bsf_free(&m_filter);
    if (m_packet)
        av_packet_unref(m_packet);
    m_config.clear();
}

bool AdtsToRaw::convert(const uint8_t *frame, size_t length)
{
    if (!m_packet || !frame || length == 0 || length > size_t(INT32_MAX) / 2)
        return false;
    av_packet_unref(m_packet);
    if (!m_filter) {
        const AVBitStreamFilter *kind = av_bsf_get_by_name("aac_adtstoasc");
        if (!kind || av_bsf_alloc(kind, &m_filter) < 0)
            return false;
        m_filter->par_in->codec_type = AVMEDIA_TYPE_AUDIO;
        m_filter->par_in->codec_id = AV_CODEC_ID_AAC;
        if (av_bsf_init(m_filter) < 0) {
            av_bsf_free(&m_filter);
            return false;
        }
    }
    if (av_new_packet(m_packet, int(length)) < 0)
        return false;
    memcpy(m_packet->data, frame, length);
    if (av_bsf_send_packet(m_filter, m_packet) < 0) {
        av_packet_unref(m_packet);
        return false;
    }
    if (av_bsf_receive_packet(m_filter, m_packet) < 0)
        return false;
    size_t extraSize = 0;
    const uint8_t *extra = av_packet_get_side_data(m_packet, AV_PKT_DATA_NEW_EXTRADATA, &extraSize);
    if (extra && extraSize > 0)
        m_config.assign(extra, extra + extraSize);
    return m_packet->size > 0;
}

const uint8_t *AdtsToRaw::rawData() const
{
    return m_packet ? m_packet->data : nullptr;
}

size_t AdtsToRaw::rawSize() const
{
    return m_packet && m_packet->size > 0 ? size_t(m_packet->size) : 0;
}

void writeAdtsHeader(
        uint8_t out[7], int objectType, int rateIndex, int channelConfig, size_t payloadLength)
{
    const size_t frameLength = payloadLength + 7;
    out[0] = 0xFF;
    out[1] = 0xF1; // MPEG-4, layer 0, no CRC
    out[2] = uint8_t((((objectType - 1) & 0x03) << 6) | ((rateIndex & 0x0F) << 2)
                     | ((channelConfig >> 2) & 0x01));
    out[3] = uint8_t(((channelConfig & 0x03) << 6) | ((frameLength >> 11) & 0x03));
    out[4] = uint8_t((frameLength >> 3) & 0xFF);
    out[5] = uint8_t(((frameLength & 0x07) << 5) | 0x1F);
    out[6] = 0xFC; // buffer fullness 0x7FF, one raw block
}

} // namespace zentrik::record
