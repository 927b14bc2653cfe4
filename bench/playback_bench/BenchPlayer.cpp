/*
 * Prepares the playback side for benchmark runs against real libraries. useRunFolder opens the
 * store in a run folder and points the picture, backup and video paths inside it.
 * installBenchPlayer sets up the player library alone, while startSimLibraries also starts the
 * device library and routes its callbacks for runs against the simulator. writeBenchClip encodes a
 * synthetic H.264 clip, with an optional AAC tone, into a record file. replayDevice logs a
 * simulated device in and waits until it answers a record month query, so startSimLibraries must
 * come first and endSimLibraries last.
 */
#include "BenchPlayer.h"

#include "ClipEncoder.h"
#include "RecordFile.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstring>
#include <memory>
#include <vector>

#include "ombrel.h"
#include "playback/Global.h"
#include "playback/ZentrikImpl.h"
#include "store/CmsDb.h"

#include <QDate>

#include <cstdio>

bool useRunFolder(const std::string &folder, const char *mode)
{
    // A nonzero return from cms_db_open is taken as failure. The caller gets false, and the folder
    // paths are left untouched.
    if (cms_db_open((folder + "/Korvane.db").c_str(), 1) != 0) {
        std::printf("%s: no store\n", mode);
        return false;
    }
    // Each path ends in a slash and lies inside the run folder.
    Global::instance()->picturePath = folder + "/picture/";
    Global::instance()->recordPath = folder + "/backup/";
    Global::instance()->videoPath = folder + "/video/";
    Global::instance()->resetSettings();
    return true;
}

void installBenchPlayer()
{
    // FFmpeg is limited to errors so that the run's output holds only the figure lines.
    av_log_set_level(AV_LOG_ERROR);
    OM_Init();
    // The player and the device library for real, record files included.
    installZentrikApi(libraryZentrikApi());
}

std::string writeBenchClip(const std::string &folder,
                           const std::string &name,
                           int width,
                           int height,
                           int seconds,
                           int keySeconds,
                           bool sound)
{
    // At 25 frames/s, a 60 s clip with key frames every 2 s gives 1,500 frames with a key interval
    // of 50. The bit rate is two bits per pixel, so 640x360 gives 460,800.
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
    // If encoding fails, an empty path is returned, the same result as a failed write below.
    if (clip.frames.empty())
        return {};
    constexpr int kSoundRate = 8000;
    const std::vector<clipenc::CodedFrame> aac
            = sound ? clipenc::encodeAac(
                      clipenc::sine(kSoundRate, 1, seconds * kSoundRate, 440, 8000),
                      kSoundRate,
                      1,
                      24000)
                    : std::vector<clipenc::CodedFrame>();
    // If a sound track was asked for but its encoding failed, no file is written at all.
    if (sound && aac.empty())
        return {};

    zentrik::record::MediaDescription media;
    media.videoCodec = "H264";
    media.width = width;
    media.height = height;
    media.frameRate = fps;
    media.keyInterval = params.keyInterval;
    media.videoExtra = clip.parameterSets;
    if (sound) {
        media.audioCodec = "AAC";
        media.sampleRate = kSoundRate;
        media.channels = 1;
        media.sampleBits = 16;
    }
    zentrik::record::RecordWriter writer;
    zentrik::record::WriterOptions options;
    options.folder = folder;
    options.fileName = [name] { return name; };
    if (writer.open(media, options) != 0)
        return {};
    // A fixed base in ms is added to every video and sound time, so the file's times do not depend
    // on the clock.
    const int64_t baseMs = 1700000000000;
    size_t a = 0;
    // AAC frames of 1024 samples, counted from the encoder's priming frame.
    const auto soundMs = [](size_t index) { return int64_t(index) * 1024 * 1000 / kSoundRate; };
    for (const clipenc::CodedFrame &f : clip.frames) {
        // A frame's time in ms comes from its pts at 25 ticks/s, so pts 3 gives 120 ms.
        const int64_t videoMs = f.pts * 1000 / fps;
        // Sound frames earlier than the video frame are written before it, which keeps the file in
        // time order. For the frame at 40 ms, sound frame 0 (0 ms) goes first, while frame 1 (128
        // ms) waits for the frame at 160 ms.
        for (; a < aac.size() && soundMs(a) < videoMs; ++a)
            writer.write(false, aac[a].data.data(), aac[a].data.size(), false, baseMs + soundMs(a));
        writer.write(true, f.data.data(), f.data.size(), f.key, baseMs + videoMs);
    }
    writer.close();
    // Only the first file the writer produced is returned, or an empty string if it produced none.
    return writer.paths().empty() ? std::string() : writer.paths().front();
}

PlayerDevicePtr benchDevice(const std::string &id, DeviceKind kind)
{
    // The device's name is its id, and its group is "Bench".
    return playwinsim::device(id, id, kind, "Bench");
}

void startSimLibraries()
{
    installZentrikApi(libraryZentrikApi());
    installOmbrelApi(libraryOmbrelApi());
    ZK_Init(6);
    playwinsim::routeLibraryCallbacks();
}

void endSimLibraries()
{
    // The engine shuts down first, then the callbacks are cleared so the library calls nothing
    // more into it. ZK_Cleanup comes last.
    ZentrikImpl::instance()->shutdown();
    ZK_SetMessageCallback(nullptr, nullptr);
    ZK_SetStatusCallback(nullptr, nullptr);
    ZK_SetPlatformMessageCallback(nullptr);
    ZK_Cleanup();
}

PlayerDevicePtr replayDevice(const std::string &address, DeviceKind kind)
{
    PlayerDevicePtr device = benchDevice(address, kind);
    Global::instance()->addRecordDevice(device, true);
    // The current month is formatted as yyyyMM, the form the record month query takes.
    const QByteArray month = QDate::currentDate().toString("yyyyMM").toLatin1();
    const bool ready
            = device->login() > 0
              && waitUntil(
                      [&] {
                          return ZK_QueryRecordMonth(int(device->loginHandle), 0, month.constData())
                                 == 0;
                      },
                      10000);
    return ready ? device : nullptr;
}
