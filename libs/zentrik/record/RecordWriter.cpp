#include "RecordFile.h"

#include "AacAdts.h"
#include "Adts.h"
#include "AnnexB.h"
#include "G711Transcoder.h"
#include "RecordFileName.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
}

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrik::record {

namespace {

// A sender clock that steps back by more than this, or forward by more than
// kForwardJumpMs, starts a new time origin (the stored times go on from where
// they were). Smaller steps forward are real gaps in the recording.
constexpr int64_t kBackwardJumpMs = 2000;
constexpr int64_t kForwardJumpMs = 10 * 60 * 1000;

// Sound stamped up to this much before the file's first picture is placed at
// its start; sound from further back belongs before the file and is skipped.
constexpr int64_t kEarlyAudioMs = 500;

// Fragments end at every key frame and after at most this long.
constexpr const char *kFragmentMicroseconds = "2000000";

const AVRational kMillisecond = {1, 1000};

constexpr int kIoBufferBytes = 64 * 1024;

std::string errorText(int error)
{
    return error > 0 ? std::string(std::strerror(error)) : std::string("write failed");
}

int64_t systemClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A new stream of ctx in milliseconds, of the given codec, carrying extra as
// its codec extradata; null when the stream or its extradata could not be had.
AVStream *addStream(AVFormatContext *ctx,
                    AVMediaType type,
                    AVCodecID codec,
                    const std::vector<uint8_t> &extra)
{
    AVStream *st = avformat_new_stream(ctx, nullptr);
    if (!st)
        return nullptr;
    st->time_base = kMillisecond;
    AVCodecParameters *par = st->codecpar;
    par->codec_type = type;
    par->codec_id = codec;
    par->extradata
            = static_cast<uint8_t *>(av_mallocz(extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!par->extradata)
        return nullptr;
    memcpy(par->extradata, extra.data(), extra.size());
    par->extradata_size = int(extra.size());
    return st;
}

// One frame waiting for the next frame of its kind, which gives its duration.
struct HeldPacket
{
    AVPacket *packet = nullptr; // owned
    int64_t timeMs = -1;        // file time
    bool valid = false;
};

} // namespace

struct RecordWriter::Impl
{
    // All members: the writer's caller thread (one at a time).
    MediaDescription media;
    WriterOptions options;
    bool open = false;

    bool hevc = false;
    bool g711 = false;
    G711Transcoder transcoder;
    std::vector<uint8_t> aacConfig; // AudioSpecificConfig for the next file; empty: not known yet
    AdtsToRaw adtsToRaw;
    int aacObjectType = 2;
    int aacRateIndex = -1;
    int aacChannelConfig = 0;
    int64_t audioFrameMs = 64; // nominal length of one audio frame
    int64_t videoFrameMs = 40; // nominal length of one video frame

    // Current file.
    AVFormatContext *format = nullptr; // owned
    AVIOContext *io = nullptr;         // owned; writes through writeBytes into fd
    int fd = -1;                       // owned
    int ioError = 0;                   // errno of the last failed write of the file layer
    int videoIndex = -1;
    int audioIndex = -1;
    std::vector<uint8_t> fileAacConfig; // what the current file's audio track says
    std::string path;
    int64_t originMs = 0;       // sender time of file time 0
    int64_t lastTimeAnyMs = -1; // last file time of either kind
    int64_t lastVideoMs = -1;
    int64_t lastAudioMs = -1;
    int64_t lastVideoDurationMs = 0;
    int64_t lastAudioDurationMs = 0;
    HeldPacket heldVideo;
    HeldPacket heldAudio;

    bool jumpNoted = false;   // the current file's clock jump is logged
    bool fragmentCut = false; // the next frame starts a new fragment (the clock jumped)

    std::vector<std::string> paths;
    WriterStats stats;
    bool failed = false;          // the last file failed; frames are lost until a new one opens
    bool failureReported = false; // onWriteFailure told; again only after a successful write
    int64_t lastSenderMs = 0;     // the last sender time within kMaxSenderTimeMs
    bool haveSenderMs = false;

    bool fileOpen() const { return format != nullptr; }

    void note(const std::string &text)
    {
        if (jumpNoted)
            return;
        jumpNoted = true;
        if (options.onNote)
            options.onNote(text);
    }

    void reportFailure(const std::string &file, int error)
    {
        if (failureReported)
            return;
        failureReported = true;
        if (options.onWriteFailure)
            options.onWriteFailure(file, errorText(error));
    }

    // A sender time the arithmetic below can take: within kMaxSenderTimeMs,
    // else the last such time (0 before the first).
    int64_t senderTime(int64_t raw)
    {
        if (raw >= -kMaxSenderTimeMs && raw <= kMaxSenderTimeMs) {
            lastSenderMs = raw;
            haveSenderMs = true;
            return raw;
        }
        char text[96];
        std::snprintf(text, sizeof text, "sender time %" PRId64 " ms is out of range", raw);
        note(text);
        return haveSenderMs ? lastSenderMs : 0;
    }

    // File time of a frame, -1 for sound from before the file's start. The
    // times of a kind rise and never jump by more than kForwardJumpMs.
    int64_t fileTime(bool isVideo, int64_t senderMs)
    {
        int64_t t = senderMs - originMs;
        int64_t &last = isVideo ? lastVideoMs : lastAudioMs;
        const int64_t step = isVideo ? videoFrameMs : audioFrameMs;
        // The first frame of a kind is checked against the other kind.
        const int64_t reference = last >= 0 ? last : lastTimeAnyMs;
        const bool back = last >= 0 && t < last - kBackwardJumpMs;
        const bool ahead = reference >= 0 && t > reference + kForwardJumpMs;
        if (back || ahead) {
            // The sender's clock jumped (frames of one kind never go back by
            // this much, nor pause this long): carry on from the last time.
            char text[96];
            std::snprintf(text,
                          sizeof text,
                          "sender clock jumped by %" PRId64 " ms; the file's times go on",
                          t - reference);
            note(text);
            originMs = senderMs - (reference + step);
            t = reference + step;
            fragmentCut = true;
        }
        if (t < 0) {
            if (!isVideo && t < -kEarlyAudioMs)
                return -1;
            t = 0;
        }
        if (t <= last)
            t = last + 1;
        last = t;
        if (t > lastTimeAnyMs)
            lastTimeAnyMs = t;
        return t;
    }

    std::string nextFileName()
    {
        std::string name;
        if (options.fileName)
            name = cleanFileName(options.fileName());
        if (name.empty()) {
            const int64_t now = options.clockMs ? options.clockMs() : systemClockMs();
            name = defaultFileName(now, media.hasAudio(), options.stream);
        }
        return withMp4Suffix(name);
    }

    int openFile(int64_t senderMs, const uint8_t *keyFrame, size_t keyLength);
    int openIo(const std::string &file);
    int closeIo();
    static int writePacket(void *opaque, uint8_t *buf, int size);
    static int64_t seekFile(void *opaque, int64_t offset, int whence);
    int finishFile();
    int push(bool isVideo, const uint8_t *data, size_t length, bool keyFrame, int64_t timeMs);
    int writeHeld(HeldPacket &held, int64_t durationMs, int streamIndex);
    int writeAac(const uint8_t *data, size_t length, int64_t senderMs);
    void learnAac(const uint8_t *data, size_t length);
    void dropFile();
    void abandonFile();
};

int RecordWriter::Impl::openFile(int64_t senderMs, const uint8_t *keyFrame, size_t keyLength)
{
    std::vector<uint8_t> videoExtra;
    if (media.hasVideo()) {
        // The key frame's own parameter sets describe the pictures that follow;
        // the stream header's are the fallback.
        videoExtra = annexb::parameterSets(hevc, keyFrame, keyLength);
        if (videoExtra.empty()
            && annexb::startsWithStartCode(media.videoExtra.data(), media.videoExtra.size()))
            videoExtra = media.videoExtra;
        if (videoExtra.empty())
            return RecordUnsupported;
    }

    const std::string name = nextFileName();
    const std::string created = createUniqueFile(options.folder, name);
    if (created.empty()) {
        reportFailure(joinPath(options.folder, name), errno);
        return RecordIoError;
    }

    AVFormatContext *ctx = nullptr;
    if (avformat_alloc_output_context2(&ctx, nullptr, "mp4", created.c_str()) < 0 || !ctx) {
        unlink(created.c_str());
        return RecordIoError;
    }
    format = ctx;
    path = created;
    videoIndex = audioIndex = -1;
    fileAacConfig.clear();

    if (media.hasVideo()) {
        AVStream *st = addStream(
                ctx, AVMEDIA_TYPE_VIDEO, hevc ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264, videoExtra);
        if (!st) {
            abandonFile();
            return RecordIoError;
        }
        AVCodecParameters *par = st->codecpar;
        par->width = media.width;
        par->height = media.height;
        if (media.frameRate > 0)
            st->avg_frame_rate = AVRational{media.frameRate, 1};
        videoIndex = st->index;
    }
    if (media.hasAudio() && !aacConfig.empty()) {
        AVStream *st = addStream(ctx, AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_AAC, aacConfig);
        if (!st) {
            abandonFile();
            return RecordIoError;
        }
        AVCodecParameters *par = st->codecpar;
        par->sample_rate = adts::rateOfIndex(aacRateIndex);
        av_channel_layout_default(&par->ch_layout, aacChannelConfig > 0 ? aacChannelConfig : 1);
        par->frame_size = 1024;
        audioIndex = st->index;
        fileAacConfig = aacConfig;
    }

    ioError = 0;
    if (openIo(created) != RecordOk) {
        reportFailure(created, ioError);
        abandonFile();
        return RecordIoError;
    }
    ctx->pb = io;
    // Every finished fragment goes to the file at once, not when the buffer fills.
    ctx->flags |= AVFMT_FLAG_FLUSH_PACKETS;
    AVDictionary *opts = nullptr;
    av_dict_set(&opts, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
    av_dict_set(&opts, "frag_duration", kFragmentMicroseconds, 0);
    const int ret = avformat_write_header(ctx, &opts);
    av_dict_free(&opts);
    if (ret < 0 || io->error < 0) {
        reportFailure(created, ioError);
        abandonFile();
        return RecordIoError;
    }

    originMs = senderMs;
    lastTimeAnyMs = lastVideoMs = lastAudioMs = -1;
    lastVideoDurationMs = videoFrameMs;
    lastAudioDurationMs = audioFrameMs;
    jumpNoted = false;
    fragmentCut = false;
    paths.push_back(path);
    ++stats.filesOpened;
    return RecordOk;
}

// The file layer: the created file opened for writing, under an AVIOContext
// whose writes go through writeBytes.
int RecordWriter::Impl::openIo(const std::string &file)
{
    fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        ioError = errno;
        return RecordIoError;
    }
    uint8_t *buffer = static_cast<uint8_t *>(av_malloc(kIoBufferBytes));
    if (!buffer) {
        ioError = ENOMEM;
        return RecordIoError;
    }
    io = avio_alloc_context(
            buffer, kIoBufferBytes, 1, this, nullptr, &Impl::writePacket, &Impl::seekFile);
    if (!io) {
        av_free(buffer);
        ioError = ENOMEM;
        return RecordIoError;
    }
    return RecordOk;
}

// Flushes and closes the file layer; RecordIoError when a write or the close failed.
int RecordWriter::Impl::closeIo()
{
    int result = RecordOk;
    if (io) {
        avio_flush(io);
        if (io->error < 0)
            result = RecordIoError;
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
    if (fd >= 0) {
        if (::close(fd) != 0 && result == RecordOk) {
            ioError = errno;
            result = RecordIoError;
        }
        fd = -1;
    }
    return result;
}

int RecordWriter::Impl::writePacket(void *opaque, uint8_t *buf, int size)
{
    Impl *p = static_cast<Impl *>(opaque);
    size_t done = 0;
    while (done < size_t(size)) {
        long n = 0;
        if (p->options.writeBytes) {
            n = p->options.writeBytes(p->fd, buf + done, size_t(size) - done);
        } else {
            n = long(::write(p->fd, buf + done, size_t(size) - done));
            if (n < 0)
                n = -errno;
        }
        if (n == -EINTR)
            continue;
        if (n <= 0) {
            p->ioError = n < 0 ? int(-n) : ENOSPC;
            return AVERROR(p->ioError);
        }
        done += size_t(n);
    }
    return size;
}

int64_t RecordWriter::Impl::seekFile(void *opaque, int64_t offset, int whence)
{
    Impl *p = static_cast<Impl *>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) {
        struct stat info = {};
        return fstat(p->fd, &info) == 0 ? int64_t(info.st_size) : AVERROR(errno);
    }
    const off_t at = lseek(p->fd, off_t(offset), whence);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

// A file that could not be started: nothing of it is kept.
void RecordWriter::Impl::abandonFile()
{
    const std::string created = path;
    dropFile();
    if (!created.empty())
        unlink(created.c_str());
}

void RecordWriter::Impl::dropFile()
{
    if (format) {
        format->pb = nullptr; // ours: freed by closeIo
        avformat_free_context(format);
        format = nullptr;
    }
    if (io) {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    for (HeldPacket *held : {&heldVideo, &heldAudio}) {
        if (held->packet)
            av_packet_unref(held->packet);
        held->valid = false;
    }
    path.clear();
}

int RecordWriter::Impl::writeHeld(HeldPacket &held, int64_t durationMs, int streamIndex)
{
    if (!held.valid)
        return RecordOk;
    held.valid = false;
    AVPacket *pkt = held.packet;
    const AVRational tb = format->streams[streamIndex]->time_base;
    pkt->stream_index = streamIndex;
    pkt->pts = pkt->dts = av_rescale_q(held.timeMs, kMillisecond, tb);
    // Duration up to the next frame's time in the stream's own units, so the
    // rounding of both times agrees.
    pkt->duration = av_rescale_q(held.timeMs + durationMs, kMillisecond, tb) - pkt->pts;
    if (pkt->duration <= 0)
        pkt->duration = 1;
    const int ret = av_write_frame(format, pkt);
    av_packet_unref(pkt);
    if (ret < 0) {
        reportFailure(path, ioError);
        return RecordIoError;
    }
    ++stats.framesWritten;
    failureReported = false; // the disk takes frames again: a later failure is news
    return RecordOk;
}

int RecordWriter::Impl::push(
        bool isVideo, const uint8_t *data, size_t length, bool keyFrame, int64_t timeMs)
{
    HeldPacket &held = isVideo ? heldVideo : heldAudio;
    const int index = isVideo ? videoIndex : audioIndex;
    if (index < 0)
        return RecordOk;
    if (timeMs < 0) {
        ++stats.framesSkipped;
        return RecordOk;
    }
    if (held.valid) {
        const int64_t duration = timeMs - held.timeMs;
        (isVideo ? lastVideoDurationMs : lastAudioDurationMs) = duration;
        const int ret = writeHeld(held, duration, index);
        if (ret != RecordOk)
            return ret;
    }
    if (fragmentCut) {
        // The frames after a clock jump begin a fragment of their own, as
        // after a key frame.
        fragmentCut = false;
        if (av_write_frame(format, nullptr) < 0) {
            reportFailure(path, ioError);
            return RecordIoError;
        }
    }
    if (!held.packet && !(held.packet = av_packet_alloc()))
        return RecordIoError;
    if (av_new_packet(held.packet, int(length)) < 0)
        return RecordIoError;
    memcpy(held.packet->data, data, length);
    held.packet->flags = keyFrame ? AV_PKT_FLAG_KEY : 0;
    held.timeMs = timeMs;
    held.valid = true;
    return RecordOk;
}

int RecordWriter::Impl::finishFile()
{
    if (!format)
        return RecordOk;
    int result = RecordOk;
    if (videoIndex >= 0 && writeHeld(heldVideo, lastVideoDurationMs, videoIndex) != RecordOk)
        result = RecordIoError;
    if (audioIndex >= 0 && writeHeld(heldAudio, lastAudioDurationMs, audioIndex) != RecordOk)
        result = RecordIoError;
    if (av_write_trailer(format) < 0)
        result = RecordIoError;
    if (closeIo() != RecordOk)
        result = RecordIoError;
    if (result != RecordOk)
        reportFailure(path, ioError);
    dropFile();
    return result;
}

// ADTS frames carry their own configuration; it wins over the stream
// header's for every file opened from now on.
void RecordWriter::Impl::learnAac(const uint8_t *data, size_t length)
{
    adts::Frame frame;
    if (!adts::parseHeader(data, length, &frame))
        return;
    const int rate = adts::rateOfIndex(frame.rateIndex);
    if (rate <= 0 || frame.channelConfig == 0)
        return;
    if (!aacConfig.empty() && frame.objectType == aacObjectType && frame.rateIndex == aacRateIndex
        && frame.channelConfig == aacChannelConfig)
        return;
    // A new configuration: the filter, started over, says it for this frame.
    adtsToRaw.reset();
    if (!adtsToRaw.convert(data, frame.frameLength) || adtsToRaw.config().empty())
        return;
    aacConfig = adtsToRaw.config();
    aacObjectType = frame.objectType;
    aacRateIndex = frame.rateIndex;
    aacChannelConfig = frame.channelConfig;
    audioFrameMs = 1024 * 1000 / rate;
}

// AAC from the sender: ADTS frames (one or more in a buffer) or one raw frame.
int RecordWriter::Impl::writeAac(const uint8_t *data, size_t length, int64_t senderMs)
{
    if (audioIndex < 0 || fileAacConfig != aacConfig) {
        // The file has no audio track, or one whose configuration the frames
        // do not match (the stream header was wrong): a decoder could not
        // play them from this file. The next file takes them.
        ++stats.framesSkipped;
        return RecordOk;
    }
    adts::Frame frame;
    if (!adts::parseHeader(data, length, &frame)) {
        // A raw frame: the stream header's configuration describes it.
        return push(false, data, length, false, fileTime(false, senderMs));
    }
    size_t pos = 0;
    int64_t frameSenderMs = senderMs;
    while (pos < length && adts::parseHeader(data + pos, length - pos, &frame)) {
        if (!adtsToRaw.convert(data + pos, frame.frameLength)) {
            ++stats.framesSkipped; // e.g. several raw blocks with CRCs: not one sample
        } else {
            const int ret = push(false,
                                 adtsToRaw.rawData(),
                                 adtsToRaw.rawSize(),
                                 false,
                                 fileTime(false, frameSenderMs));
            if (ret != RecordOk)
                return ret;
        }
        pos += frame.frameLength;
        frameSenderMs += audioFrameMs * frame.rawBlocks;
    }
    return RecordOk;
}

RecordWriter::RecordWriter()
    : d(std::make_unique<Impl>())
{}

RecordWriter::~RecordWriter()
{
    close();
    for (HeldPacket *held : {&d->heldVideo, &d->heldAudio})
        av_packet_free(&held->packet);
}

int RecordWriter::open(const MediaDescription &media, const WriterOptions &options)
{
    close();
    if (!media.hasVideo() && !media.hasAudio())
        return RecordBadArgument;
    if (media.hasVideo() && media.videoCodec != "H264" && media.videoCodec != "H265")
        return RecordUnsupported;
    if (!makeFolders(options.folder))
        return RecordIoError;

    Impl &p = *d;
    p.media = media;
    p.options = options;
    p.hevc = media.videoCodec == "H265";
    p.g711 = false;
    p.aacConfig.clear();
    p.adtsToRaw.reset();
    p.videoFrameMs = media.frameRate > 0 ? 1000 / media.frameRate : 40;
    if (p.videoFrameMs <= 0)
        p.videoFrameMs = 1;
    if (media.audioCodec == "AAC") {
        p.aacObjectType = 2;
        p.aacRateIndex = adts::rateIndex(media.sampleRate);
        p.aacChannelConfig = media.channels > 0 && media.channels <= 7 ? media.channels : 1;
        if (p.aacRateIndex >= 0) {
            p.aacConfig = audioSpecificConfig(p.aacObjectType, p.aacRateIndex, p.aacChannelConfig);
            p.audioFrameMs = 1024 * 1000 / media.sampleRate;
        }
    } else if (media.audioCodec == "G711A" || media.audioCodec == "G711U") {
        const int rate = media.sampleRate > 0 ? media.sampleRate : 8000;
        const int channels = media.channels > 0 ? media.channels : 1;
        if (p.transcoder.open(media.audioCodec == "G711A", rate, channels) == RecordOk) {
            p.g711 = true;
            const auto &config = p.transcoder.audioSpecificConfig();
            parseAudioSpecificConfig(config.data(),
                                     config.size(),
                                     &p.aacObjectType,
                                     &p.aacRateIndex,
                                     &p.aacChannelConfig);
            p.aacConfig = config;
            p.audioFrameMs = int64_t(p.transcoder.frameSamples()) * 1000 / rate;
        }
    } else if (media.hasAudio()) {
        return RecordUnsupported;
    }
    if (!media.hasVideo() && p.aacConfig.empty() && !(media.audioCodec == "AAC"))
        return RecordUnsupported; // audio alone, and that audio cannot be stored
    p.stats = WriterStats();
    p.paths.clear();
    p.failed = false;
    p.failureReported = false;
    p.haveSenderMs = false;
    p.open = true;
    return RecordOk;
}

int RecordWriter::write(
        bool isVideo, const uint8_t *data, size_t length, bool keyFrame, int64_t timestampMs)
{
    Impl &p = *d;
    if (!p.open)
        return RecordNotOpen;
    if (!data || length == 0)
        return RecordBadArgument;
    if (isVideo && !annexb::startsWithStartCode(data, length))
        return RecordBadArgument; // video is taken as Annex-B access units only
    if (isVideo ? !p.media.hasVideo() : !p.media.hasAudio()) {
        ++p.stats.framesSkipped;
        return RecordOk;
    }
    timestampMs = p.senderTime(timestampMs);
    if (!isVideo) {
        keyFrame = false;
        if (!p.g711)
            p.learnAac(data, length);
        if (p.aacConfig.empty()) {
            ++p.stats.framesSkipped; // raw AAC under a header whose rate AAC does not have
            return RecordOk;
        }
    }

    // A new file starts with a video key frame (or any frame of an audio-only
    // stream) once the current one has its length.
    const bool canStartFile = isVideo ? keyFrame : !p.media.hasVideo();
    if (p.fileOpen() && canStartFile && p.lastTimeAnyMs >= 0) {
        const int64_t elapsedMs = timestampMs - p.originMs;
        if (elapsedMs - p.lastTimeAnyMs > kForwardJumpMs) {
            char text[96];
            std::snprintf(text,
                          sizeof text,
                          "sender clock jumped by %" PRId64 " ms",
                          elapsedMs - p.lastTimeAnyMs);
            p.note(text);
        }
        const bool longEnough
                = p.options.fileSeconds > 0 && elapsedMs >= int64_t(p.options.fileSeconds) * 1000;
        const bool bigEnough
                = p.options.maxFileBytes > 0 && avio_tell(p.format->pb) >= p.options.maxFileBytes;
        if (longEnough || bigEnough) {
            // The last video frame lasts until this key frame (unless the
            // sender's clock jumped: then as long as the one before it).
            const int64_t untilKeyMs = elapsedMs - p.heldVideo.timeMs;
            if (isVideo && p.heldVideo.valid && untilKeyMs > 0 && untilKeyMs <= kForwardJumpMs)
                p.lastVideoDurationMs = untilKeyMs;
            // A failure here leaves the old file as far as it got; the frame
            // goes to the new one all the same.
            p.finishFile();
        }
    }
    if (!p.fileOpen()) {
        if (!canStartFile) {
            if (p.failed)
                return RecordIoError;
            ++p.stats.framesSkipped;
            return RecordOk;
        }
        const int ret = p.openFile(timestampMs, isVideo ? data : nullptr, isVideo ? length : 0);
        if (ret != RecordOk) {
            p.failed = true;
            return ret;
        }
        p.failed = false;
    }

    int ret = RecordOk;
    if (isVideo) {
        ret = p.push(true, data, length, keyFrame, p.fileTime(true, timestampMs));
    } else if (p.g711) {
        ret = p.transcoder.input(
                data, length, timestampMs, [&p](const uint8_t *aac, size_t aacLength, int64_t ms) {
                    return p.push(false, aac, aacLength, false, p.fileTime(false, ms));
                });
    } else {
        ret = p.writeAac(data, length, timestampMs);
    }
    if (ret != RecordOk) {
        // The file failed (disk full, removed medium): keep what it holds and
        // start a new file at the next key frame.
        p.finishFile();
        p.failed = true;
    }
    return ret;
}

int RecordWriter::close()
{
    Impl &p = *d;
    if (!p.open)
        return RecordOk;
    int result = RecordOk;
    if (p.fileOpen() && p.g711) {
        result = p.transcoder.flush([&p](const uint8_t *aac, size_t aacLength, int64_t ms) {
            return p.push(false, aac, aacLength, false, p.fileTime(false, ms));
        });
    }
    const int finished = p.finishFile();
    if (result == RecordOk)
        result = finished;
    p.transcoder.close();
    p.open = false;
    return result;
}

bool RecordWriter::isOpen() const
{
    return d->open;
}

std::string RecordWriter::currentPath() const
{
    return d->path;
}

std::vector<std::string> RecordWriter::paths() const
{
    return d->paths;
}

WriterStats RecordWriter::stats() const
{
    return d->stats;
}

} // namespace zentrik::record
