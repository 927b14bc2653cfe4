#include "BenchPlayer.h"

#include "NalUnits.h"
#include "RecordFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "ombrel.h"

namespace {

std::mutex g_mutex;
std::map<int, std::unique_ptr<zentrik::record::RecordReader>> g_files;
int g_nextFile = 1;

zentrik::record::RecordReader *file(int id)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_files.find(id);
    return it == g_files.end() ? nullptr : it->second.get();
}

} // namespace

void installBenchPlayer()
{
    av_log_set_level(AV_LOG_ERROR);
    OM_Init();
    // The player library for real; the device library's record-file calls
    // through the record container until the library has them.
    ZentrikApi api = libraryZentrikApi();
    api.openRecordFile = [](const char *path, char *video536, char *audio276) {
        auto reader = std::make_unique<zentrik::record::RecordReader>();
        zentrik::record::MediaDescription media;
        if (!path || reader->open(path, &media) != 0)
            return 0;
        auto *video = reinterpret_cast<ZK_VideoHeader *>(video536);
        std::memset(video, 0, sizeof(*video));
        std::memset(audio276, 0, sizeof(ZK_AudioHeader));
        std::strncpy(video->name, media.videoCodec.c_str(), sizeof(video->name) - 1);
        video->width = media.width;
        video->height = media.height;
        video->frameRate = media.frameRate;
        std::lock_guard<std::mutex> lock(g_mutex);
        const int id = g_nextFile++;
        g_files[id] = std::move(reader);
        return id;
    };
    api.readRecordFrame = [](int id, int *isVideo, char **data, int *length, int64_t *ts, int64_t *duration,
                             int *type) {
        zentrik::record::RecordReader *reader = file(id);
        zentrik::record::RecordFrame frame;
        if (!reader || reader->readFrame(&frame) != 0)
            return -1;
        *isVideo = frame.isVideo;
        *data = reinterpret_cast<char *>(const_cast<uint8_t *>(frame.data));
        *length = static_cast<int>(frame.length);
        *ts = frame.timestampMs;
        *duration = frame.durationMs;
        *type = frame.frameType;
        return 0;
    };
    api.seekRecordFile = [](int id, int seconds) {
        zentrik::record::RecordReader *reader = file(id);
        return reader ? reader->seek(seconds) : -1;
    };
    api.getRecordFilePosition = [](int id) {
        zentrik::record::RecordReader *reader = file(id);
        return reader ? reader->positionSeconds() : -1;
    };
    api.closeRecordFile = [](int id) {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_files.erase(id);
        return 0;
    };
    api.getRecordTimeFromFile = [](const char *path) {
        return path ? zentrik::record::RecordReader::durationSeconds(path) : -1;
    };
    installZentrikApi(api);
}

std::string writeBenchClip(const std::string &folder, const std::string &name, int width, int height, int seconds,
                           int keySeconds)
{
    const int fps = 25;
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return {};
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->width = width;
    ctx->height = height;
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    ctx->time_base = AVRational{1, fps};
    ctx->framerate = AVRational{fps, 1};
    ctx->gop_size = fps * keySeconds;
    ctx->max_b_frames = 0;
    ctx->bit_rate = static_cast<int64_t>(width) * height * 2;
    AVDictionary *opts = nullptr;
    av_dict_set(&opts, "preset", "ultrafast", 0);
    av_dict_set(&opts, "tune", "zerolatency", 0);
    av_dict_set(&opts, "x264-params", "scenecut=0:repeat-headers=1", 0);
    if (avcodec_open2(ctx, codec, &opts) < 0) {
        av_dict_free(&opts);
        avcodec_free_context(&ctx);
        return {};
    }
    av_dict_free(&opts);

    zentrik::record::MediaDescription media;
    media.videoCodec = "H264";
    media.width = width;
    media.height = height;
    media.frameRate = fps;
    media.keyInterval = fps * keySeconds;
    zentrik::record::RecordWriter writer;
    zentrik::record::WriterOptions options;
    options.folder = folder;
    options.fileName = [name] { return name; };

    AVFrame *picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = width;
    picture->height = height;
    av_frame_get_buffer(picture, 0);
    AVPacket *pkt = av_packet_alloc();
    bool opened = false;
    const int64_t baseMs = 1700000000000;
    auto drain = [&]() {
        while (avcodec_receive_packet(ctx, pkt) == 0) {
            if (!opened) {
                // The writer wants the parameter sets of the first key frame.
                const size_t size = static_cast<size_t>(pkt->size);
                media.videoExtra = zentrik::record::parameterSetsAnnexB(false, pkt->data, size);
                opened = writer.open(media, options) == 0;
            }
            if (opened)
                writer.write(true, pkt->data, static_cast<size_t>(pkt->size), (pkt->flags & AV_PKT_FLAG_KEY) != 0,
                             baseMs + pkt->pts * 1000 / fps);
            av_packet_unref(pkt);
        }
    };
    for (int i = 0; i < seconds * fps; ++i) {
        av_frame_make_writable(picture);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture->data[0][y * picture->linesize[0] + x] = static_cast<uint8_t>(x + y + i * 3);
        for (int plane = 1; plane < 3; ++plane)
            for (int y = 0; y < height / 2; ++y)
                std::memset(picture->data[plane] + y * picture->linesize[plane], 128 + plane * 10 + (i % 20),
                            static_cast<size_t>(width / 2));
        picture->pts = i;
        avcodec_send_frame(ctx, picture);
        drain();
    }
    avcodec_send_frame(ctx, nullptr);
    drain();
    writer.close();
    av_packet_free(&pkt);
    av_frame_free(&picture);
    avcodec_free_context(&ctx);
    return writer.paths().empty() ? std::string() : writer.paths().front();
}
