/*
 * Packs and unpacks the two-byte AudioSpecificConfig by bit shifting, and wraps libavcodec's
 * aac_adtstoasc bitstream filter. convert creates the filter lazily, sends one ADTS frame and
 * receives the raw frame back into the same reused packet, keeping any new extradata as the
 * config. reset frees the filter so the next convert starts a fresh one.
 */
#include "AacAdts.h"

extern "C" {
#include <libavcodec/bsf.h>
#include <libavcodec/packet.h>
}

#include <cstring>

namespace zentrik::record {

std::vector<uint8_t> audioSpecificConfig(int objectType, int rateIndex, int channelConfig)
{
    // Layout is 5 bits object type, 4 bits rate index split across both bytes, 4 bits channel
    // config: type 2, index 4, channels 2 give 0x12 0x10.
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
    // Rejects object types 0 and 31 and rate indices 13 to 15; the channel config is not checked.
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
    // The cap keeps int(length) in range for av_new_packet.
    if (!m_packet || !frame || length == 0 || length > size_t(INT32_MAX) / 2)
        return false;
    // Empties the packet first, so after a failed call rawSize() reports 0.
    av_packet_unref(m_packet);
    if (!m_filter) {
        const AVBitStreamFilter *kind = av_bsf_get_by_name("aac_adtstoasc");
        if (!kind || av_bsf_alloc(kind, &m_filter) < 0)
            return false;
        m_filter->par_in->codec_type = AVMEDIA_TYPE_AUDIO;
        m_filter->par_in->codec_id = AV_CODEC_ID_AAC;
        if (av_bsf_init(m_filter) < 0) {
            // Freeing on failure lets the next convert retry from allocation.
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
    // The side data is present only when the filter emits new extradata; otherwise the earlier
    // config stays.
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

} // namespace zentrik::record
