#include "RecordFile.h"

#include "AacAdts.h"
#include "Adts.h"
#include "Mp4Boxes.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrik::record {

namespace {

const AVRational kMillisecond = {1, 1000};

int64_t toMs(int64_t value, AVRational tb)
{
    return av_rescale_q(value, tb, kMillisecond);
}

// A file seen up to a length, for libavformat.
struct FileView
{
    int fd = -1;
    int64_t length = 0;
    int64_t pos = 0;

    static int read(void *opaque, uint8_t *buf, int size)
    {
        FileView *v = static_cast<FileView *>(opaque);
        const int64_t left = v->length - v->pos;
        if (left <= 0)
            return AVERROR_EOF;
        const ssize_t n = pread(v->fd, buf, size_t(std::min<int64_t>(size, left)), v->pos);
        if (n < 0)
            return AVERROR(EIO);
        if (n == 0)
            return AVERROR_EOF;
        v->pos += n;
        return int(n);
    }

    static int64_t seek(void *opaque, int64_t offset, int whence)
    {
        FileView *v = static_cast<FileView *>(opaque);
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return v->length;
        case SEEK_SET:
            break;
        case SEEK_CUR:
            offset += v->pos;
            break;
        case SEEK_END:
            offset += v->length;
            break;
        default:
            return AVERROR(EINVAL);
        }
        if (offset < 0)
            return AVERROR(EINVAL);
        v->pos = offset;
        return offset;
    }
};

} // namespace

struct RecordReader::Impl
{
    mutable std::mutex mutex;          // guards everything below
    AVFormatContext *format = nullptr; // owned
    AVBSFContext *annexB = nullptr;    // owned; length-prefixed video back to Annex-B
    AVPacket *packet = nullptr;        // owned
    FileView view;                     // fd owned
    AVIOContext *io = nullptr;         // owned
    int videoIndex = -1;
    int audioIndex = -1;
    int positionIndex = -1; // the stream that moves the position (video, else audio)
    MediaDescription media;
    std::string note; // what the last open left out of the file
    int aacObjectType = 2;
    int aacRateIndex = 0;
    int aacChannelConfig = 1;
    int64_t fileSize = 0;
    // Per stream: stream time from which samples lie beyond the end of the
    // file (a file cut by a crash); INT64_MAX when every sample is there.
    std::vector<int64_t> missingFrom;
    int64_t startMs = 0; // file time of the first frame
    int64_t durationMs = 0;
    int64_t positionMs = 0;
    bool atEnd = false;
    std::vector<uint8_t> frame; // data of the last frame handed out

    int openFile(const std::string &path);
    void closeFile();
    int nextFrame(RecordFrame *out);
    int64_t durationFromIndex(AVStream *st, int64_t stamp) const;
};

int RecordReader::Impl::openFile(const std::string &path)
{
    view.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (view.fd < 0)
        return RecordIoError;
    struct stat info = {};
    if (fstat(view.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return RecordIoError;
    fileSize = readableLength(view.fd, int64_t(info.st_size));
    view.length = fileSize;
    view.pos = 0;
    constexpr int kBufferSize = 64 * 1024;
    uint8_t *buffer = static_cast<uint8_t *>(av_malloc(kBufferSize));
    if (!buffer)
        return RecordIoError;
    io = avio_alloc_context(
            buffer, kBufferSize, 0, &view, &FileView::read, nullptr, &FileView::seek);
    if (!io) {
        av_free(buffer);
        return RecordIoError;
    }
    AVFormatContext *ctx = avformat_alloc_context();
    if (!ctx)
        return RecordIoError;
    ctx->pb = io;
    ctx->flags |= AVFMT_FLAG_CUSTOM_IO;
    const AVInputFormat *mp4 = av_find_input_format("mp4");
    if (avformat_open_input(&ctx, nullptr, mp4, nullptr) < 0)
        return RecordIoError; // ctx is freed by the failed open
    format = ctx;
    videoIndex = audioIndex = -1;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVCodecParameters *par = ctx->streams[i]->codecpar;
        if (videoIndex < 0
            && (par->codec_id == AV_CODEC_ID_H264 || par->codec_id == AV_CODEC_ID_HEVC))
            videoIndex = int(i);
        else if (audioIndex < 0 && par->codec_id == AV_CODEC_ID_AAC)
            audioIndex = int(i);
    }
    if (audioIndex >= 0) {
        const AVCodecParameters *par = ctx->streams[audioIndex]->codecpar;
        if (!parseAudioSpecificConfig(par->extradata,
                                      size_t(par->extradata_size),
                                      &aacObjectType,
                                      &aacRateIndex,
                                      &aacChannelConfig)) {
            // No configuration in the file: AAC-LC at the track's rate.
            aacObjectType = 2;
            aacRateIndex = std::max(0, adts::rateIndex(par->sample_rate));
            aacChannelConfig = par->ch_layout.nb_channels;
        }
        // Frames go out with an ADTS header: a track whose configuration the
        // header cannot say is left out whole, not frame by frame.
        uint8_t header[adts::kHeaderBytes];
        if (!adts::writeHeader(header, aacObjectType, aacRateIndex, aacChannelConfig, 0)) {
            note = "audio track left out: AAC object type " + std::to_string(aacObjectType)
                   + ", rate index " + std::to_string(aacRateIndex) + ", channel configuration "
                   + std::to_string(aacChannelConfig) + " cannot be framed as ADTS";
            audioIndex = -1;
        }
    }
    if (videoIndex < 0 && audioIndex < 0)
        return RecordUnsupported;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        if (int(i) != videoIndex && int(i) != audioIndex)
            ctx->streams[i]->discard = AVDISCARD_ALL;
    }
    positionIndex = videoIndex >= 0 ? videoIndex : audioIndex;

    media = MediaDescription();
    if (videoIndex >= 0) {
        AVStream *st = ctx->streams[videoIndex];
        const AVCodecParameters *par = st->codecpar;
        const bool hevc = par->codec_id == AV_CODEC_ID_HEVC;
        const AVBitStreamFilter *filter
                = av_bsf_get_by_name(hevc ? "hevc_mp4toannexb" : "h264_mp4toannexb");
        if (!filter || av_bsf_alloc(filter, &annexB) < 0)
            return RecordUnsupported;
        avcodec_parameters_copy(annexB->par_in, par);
        annexB->time_base_in = st->time_base;
        if (av_bsf_init(annexB) < 0)
            return RecordUnsupported;
        media.videoCodec = hevc ? "H265" : "H264";
        media.width = par->width;
        media.height = par->height;
        const AVCodecParameters *out = annexB->par_out;
        media.videoExtra.assign(out->extradata, out->extradata + out->extradata_size);
        if (st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0)
            media.frameRate = int(av_q2d(st->avg_frame_rate) + 0.5);
    }
    if (audioIndex >= 0) {
        const AVCodecParameters *par = ctx->streams[audioIndex]->codecpar;
        media.audioCodec = "AAC";
        media.sampleRate = par->sample_rate;
        media.sampleBits = 16;
        media.channels = par->ch_layout.nb_channels;
    }

    // Where the samples end: the index comes from every fragment header found;
    // a fragment cut by a crash may name samples that never reached the disk.
    missingFrom.assign(ctx->nb_streams, INT64_MAX);
    int64_t first = INT64_MAX;
    int64_t end = 0;
    for (int index : {videoIndex, audioIndex}) {
        if (index < 0)
            continue;
        AVStream *st = ctx->streams[index];
        const int count = avformat_index_get_entries_count(st);
        int64_t streamEnd = 0;
        for (int i = 0; i < count; ++i) {
            const AVIndexEntry *entry = avformat_index_get_entry(st, i);
            if (entry->pos < 0 || entry->pos > fileSize
                || int64_t(entry->size) > fileSize - entry->pos) {
                missingFrom[size_t(index)] = entry->timestamp;
                streamEnd = toMs(entry->timestamp, st->time_base);
                break;
            }
            if (i == 0)
                first = std::min(first, toMs(entry->timestamp, st->time_base));
            if (i == count - 1) {
                int64_t last = entry->timestamp;
                int64_t streamStop = 0;
                if (st->duration > 0 && st->duration != AV_NOPTS_VALUE
                    && !__builtin_add_overflow(st->start_time != AV_NOPTS_VALUE ? st->start_time
                                                                                : 0,
                                               st->duration,
                                               &streamStop))
                    last = std::max(last, streamStop);
                streamEnd = toMs(last, st->time_base);
            }
        }
        end = std::max(end, streamEnd);
    }
    startMs = first == INT64_MAX ? 0 : first;
    // The stamps of a damaged file can be anything: a span that does not fit
    // is no span.
    if (__builtin_sub_overflow(end, startMs, &durationMs) || durationMs < 0)
        durationMs = 0;
    if (first == INT64_MAX)
        return RecordNoFrames;

    packet = av_packet_alloc();
    if (!packet)
        return RecordIoError;
    positionMs = 0;
    atEnd = false;
    return RecordOk;
}

void RecordReader::Impl::closeFile()
{
    av_bsf_free(&annexB);
    av_packet_free(&packet);
    avformat_close_input(&format);
    if (io) {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
    if (view.fd >= 0)
        ::close(view.fd);
    view = FileView();
    videoIndex = audioIndex = positionIndex = -1;
    frame.clear();
    frame.shrink_to_fit();
    atEnd = false;
}

// The demuxer leaves some durations out (audio of fragments): the next
// sample's time, or the stream's end for its last sample.
int64_t RecordReader::Impl::durationFromIndex(AVStream *st, int64_t stamp) const
{
    const int at = av_index_search_timestamp(st, stamp, AVSEEK_FLAG_ANY | AVSEEK_FLAG_BACKWARD);
    if (at < 0)
        return 0;
    // Stamps and durations of a damaged file can be anything: a sum that
    // does not fit gives no duration.
    int64_t duration = 0;
    const int count = avformat_index_get_entries_count(st);
    if (at + 1 < count) {
        if (__builtin_sub_overflow(
                    avformat_index_get_entry(st, at + 1)->timestamp, stamp, &duration))
            return 0;
        return std::max<int64_t>(0, duration);
    }
    const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    int64_t end = 0;
    if (st->duration <= 0 || __builtin_add_overflow(start, st->duration, &end)
        || __builtin_sub_overflow(end, stamp, &duration))
        return 0;
    return std::max<int64_t>(0, duration);
}

int RecordReader::Impl::nextFrame(RecordFrame *out)
{
    for (;;) {
        if (atEnd)
            return RecordEnd;
        const int ret = av_read_frame(format, packet);
        if (ret < 0) {
            atEnd = true;
            return ret == AVERROR_EOF ? RecordEnd : RecordIoError;
        }
        const int index = packet->stream_index;
        if (index != videoIndex && index != audioIndex) {
            av_packet_unref(packet);
            continue;
        }
        AVStream *st = format->streams[index];
        const int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (stamp == AV_NOPTS_VALUE || stamp >= missingFrom[size_t(index)]
            || (packet->flags & AV_PKT_FLAG_CORRUPT)
            || (packet->pos >= 0
                && (packet->pos > fileSize || int64_t(packet->size) > fileSize - packet->pos))) {
            // A sample whose bytes never reached the disk.
            av_packet_unref(packet);
            continue;
        }
        int64_t relativeMs = 0;
        if (__builtin_sub_overflow(toMs(stamp, st->time_base), startMs, &relativeMs)) {
            // A damaged stamp no time of the file can be.
            av_packet_unref(packet);
            continue;
        }
        out->isVideo = index == videoIndex;
        out->timestampMs = relativeMs;
        out->durationMs
                = toMs(packet->duration > 0 ? packet->duration : durationFromIndex(st, stamp),
                       st->time_base);
        out->frameType = out->isVideo && (packet->flags & AV_PKT_FLAG_KEY) ? 1 : 0;

        if (out->isVideo) {
            if (av_bsf_send_packet(annexB, packet) < 0) {
                av_packet_unref(packet);
                continue;
            }
            if (av_bsf_receive_packet(annexB, packet) < 0)
                continue;
            frame.assign(packet->data, packet->data + packet->size);
        } else {
            uint8_t header[adts::kHeaderBytes];
            // A frame longer than the header can say is left out rather than
            // given a wrong header (the configuration was checked at open).
            if (!adts::writeHeader(header,
                                   aacObjectType,
                                   aacRateIndex,
                                   aacChannelConfig,
                                   size_t(packet->size))) {
                av_packet_unref(packet);
                continue;
            }
            frame.resize(adts::kHeaderBytes + size_t(packet->size));
            memcpy(frame.data(), header, adts::kHeaderBytes);
            memcpy(frame.data() + adts::kHeaderBytes, packet->data, size_t(packet->size));
        }
        av_packet_unref(packet);
        out->data = frame.data();
        out->length = frame.size();
        if (index == positionIndex)
            positionMs = out->timestampMs;
        return RecordOk;
    }
}

RecordReader::RecordReader()
    : d(std::make_unique<Impl>())
{}

RecordReader::~RecordReader()
{
    close();
}

int RecordReader::open(const std::string &path, MediaDescription *media)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->closeFile();
    d->note.clear();
    const int ret = d->openFile(path);
    if (ret != RecordOk) {
        d->closeFile();
        return ret;
    }
    if (media)
        *media = d->media;
    return RecordOk;
}

int RecordReader::readFrame(RecordFrame *frame)
{
    if (!frame)
        return RecordBadArgument;
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->format)
        return RecordNotOpen;
    return d->nextFrame(frame);
}

int RecordReader::seek(double seconds)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->format)
        return RecordNotOpen;
    if (!(seconds * 1000.0 < double(d->durationMs))) // also NaN and what no int64_t holds
        seconds = double(d->durationMs) / 1000.0;
    const int64_t targetMs
            = seconds > 0 ? std::min<int64_t>(int64_t(seconds * 1000.0), d->durationMs) : 0;
    if (targetMs >= d->durationMs) {
        // Past the last frame: what follows is the end, not the last key frame
        // again (a fast replay that keeps jumping ahead must come to an end).
        d->atEnd = true;
        d->positionMs = d->durationMs;
        return RecordOk;
    }
    AVStream *st = d->format->streams[d->positionIndex];
    const int64_t target = av_rescale_q(targetMs + d->startMs, kMillisecond, st->time_base);
    if (av_seek_frame(d->format, d->positionIndex, target, AVSEEK_FLAG_BACKWARD) < 0)
        return RecordIoError;
    if (d->annexB)
        av_bsf_flush(d->annexB);
    d->atEnd = false;
    d->positionMs = targetMs;
    return RecordOk;
}

int RecordReader::positionSeconds() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return int(d->positionMs / 1000);
}

int64_t RecordReader::durationMs() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->durationMs;
}

void RecordReader::close()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->closeFile();
}

std::string RecordReader::openNote() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->note;
}

bool RecordReader::isOpen() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->format != nullptr;
}

int RecordReader::durationSeconds(const std::string &path)
{
    // A file that ends with a whole fragment: its first and last fragment
    // headers say it all (a day's search asks this of every file).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return RecordIoError;
    struct stat info = {};
    int64_t fastMs = -1;
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool fast = regular && fragmentedDurationMs(fd, int64_t(info.st_size), &fastMs);
    ::close(fd);
    if (!regular)
        return RecordIoError;
    if (fast)
        return int(std::min<int64_t>((fastMs + 500) / 1000, INT32_MAX));

    // Cut by a crash, or not as this writer makes files: ask the demuxer.
    RecordReader reader;
    const int ret = reader.open(path);
    if (ret != RecordOk)
        return ret;
    return int(std::min<int64_t>(
            (std::min<int64_t>(reader.durationMs(), INT64_MAX - 500) + 500) / 1000, INT32_MAX));
}

} // namespace zentrik::record
