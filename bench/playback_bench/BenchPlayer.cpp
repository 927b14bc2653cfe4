#include "BenchPlayer.h"

#include "ClipEncoder.h"
#include "RecordFile.h"

extern "C" {
#include <libavutil/log.h>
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
    api.readRecordFrame = [](int id,
                             int *isVideo,
                             char **data,
                             int *length,
                             int64_t *ts,
                             int64_t *duration,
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

std::string writeBenchClip(const std::string &folder,
                           const std::string &name,
                           int width,
                           int height,
                           int seconds,
                           int keySeconds)
{
    const int fps = 25;
    clipenc::VideoParams params;
    params.width = width;
    params.height = height;
    params.frames = seconds * fps;
    params.ticksPerSecond = fps;
    params.keyInterval = fps * keySeconds;
    params.bitRate = width * height * 2;
    const clipenc::VideoClip clip
            = clipenc::encodeVideo(params, [](int i, const clipenc::Picture &picture) {
                  for (int y = 0; y < picture.height; ++y)
                      for (int x = 0; x < picture.width; ++x)
                          picture.plane[0][y * picture.stride[0] + x]
                                  = static_cast<uint8_t>(x + y + i * 3);
                  for (int plane = 1; plane < 3; ++plane)
                      for (int y = 0; y < picture.chromaHeight; ++y)
                          std::memset(picture.plane[plane] + y * picture.stride[plane],
                                      128 + plane * 10 + (i % 20),
                                      static_cast<size_t>(picture.chromaWidth));
              });
    if (clip.frames.empty())
        return {};

    zentrik::record::MediaDescription media;
    media.videoCodec = "H264";
    media.width = width;
    media.height = height;
    media.frameRate = fps;
    media.keyInterval = params.keyInterval;
    media.videoExtra = clip.parameterSets;
    zentrik::record::RecordWriter writer;
    zentrik::record::WriterOptions options;
    options.folder = folder;
    options.fileName = [name] { return name; };
    if (writer.open(media, options) != 0)
        return {};
    const int64_t baseMs = 1700000000000;
    for (const clipenc::CodedFrame &f : clip.frames)
        writer.write(true, f.data.data(), f.data.size(), f.key, baseMs + f.pts * 1000 / fps);
    writer.close();
    return writer.paths().empty() ? std::string() : writer.paths().front();
}
