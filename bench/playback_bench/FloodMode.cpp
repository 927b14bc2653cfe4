// --mode flood: the device window plays four channels of one recorder of a
// private simulator (640x360, 25 frames/s); the recorder then pushes the
// broken-off replay messages (3010 with failure code -1, channels 1-4 in
// turn) back to back through the simulator's control channel, from a thread
// of its own. Figures, from the first push until every message reached the
// window and no restart is under way, plus two seconds:
//   flood_longest_gui_stall  the longest time the GUI thread did not come
//                            back to its event loop (1 ms timer), with its
//                            CPU time
//   flood_messages_ms        until the last message reached the window
//   flood_restarts_max       the most replay starts of one channel
//   flood_cells_playing      cells whose channel plays on (its position moves
//                            in the two seconds after) and no box about too
//                            many connections
#include "FloodMode.h"

#include "BenchPlayer.h"
#include "bench/common/BenchFigures.h"
#include "bench/login_bench/StallWatch.h"
#include "tests/support/SimProcess.h"

#include "common/Globals.h"
#include "device/MessageCodes.h"
#include "playback/Global.h"
#include "playback/ReplayRestarts.h"
#include "playback/TaskEvents.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "playwin/MyCalendar.h"
#include "playwin/RecordWnd.h"
#include "playwin/VideoWnd.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kChannels = 4;

// The replay headers of each channel of the log-in: one per start.
std::mutex g_headerMutex;
int64_t g_login = 0;          // guarded by g_headerMutex
std::map<int, int> g_headers; // by channel index; guarded by g_headerMutex

int countHeaders(int handle, int type, const char *data, int length, ZK_FrameInfo *info)
{
    if (type == ZK_DATA_REPLAY_HEADER && info) {
        std::lock_guard<std::mutex> lock(g_headerMutex);
        if (handle == g_login)
            ++g_headers[info->stream];
    }
    return ZentrikImpl::ReplayData_CB(handle, type, data, length, info);
}

int headers(int channelIndex)
{
    std::lock_guard<std::mutex> lock(g_headerMutex);
    return g_headers[channelIndex];
}

int floodRun(simtest::SimProcess &sim, int messages)
{
    RecordWnd window;
    window.resize(1280, 800);
    window.show();
    PlayerDevicePtr nvr = replayDevice(sim.device(0), DeviceKind::RecorderByAddress);
    if (!nvr) {
        std::printf("flood: no log-in\n");
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(g_headerMutex);
        g_login = nvr->loginHandle;
    }
    ZK_SetReplayDataCallback(&countHeaders, nullptr);
    Global::instance()->recordTaskObject()->createChannelChildren(nvr, kChannels);
    // Yesterday's records are whole.
    window.calendar()->setSelectedDate(QDate::currentDate().addDays(-1));
    std::vector<PlayerDevicePtr> channels;
    for (int i = 0; i < kChannels; ++i) {
        PlayerDevicePtr channel = nvr->findChannel(i);
        const int before = window.lastStart().count;
        if (!channel || !clickDevice(window, channel->devId)
            || !waitUntil([&] { return window.lastStart().count > before; }, 20000)) {
            std::printf("flood: channel %d has no records\n", i + 1);
            return 1;
        }
        channels.push_back(channel);
    }
    for (const PlayerDevicePtr &channel : channels) {
        if (!waitUntil([&] { return channel->position.load() > 0; }, 60000)) {
            std::printf("flood: %s plays nothing\n", channel->devId.c_str());
            return 1;
        }
    }
    std::vector<int> startsBefore;
    for (int i = 0; i < kChannels; ++i)
        startsBefore.push_back(headers(i));

    std::vector<std::string> pushes;
    for (int i = 0; i < messages; ++i)
        pushes.push_back("push " + sim.device(0) + " 3010:-1 <RESPONSE_PARAM ChannelId=\""
                         + std::to_string(1 + i % kChannels) + "\"/>");
    playwinsim::ReplyWatch broken(window, CMD_REPLAY_ENDED);
    ReplayRestarts *restarts = Global::instance()->replayRestarts();
    std::atomic<bool> pushed{false};
    int accepted = 0;
    StallWatch watch;
    const double start = bench::nowMs();
    watch.start(start);
    std::thread pusher([&] {
        const std::vector<std::string> answers = sim.controlMany(pushes);
        accepted = int(std::count(answers.begin(), answers.end(), "ok"));
        pushed = true;
    });
    double arrivedMs = -1;
    const bool settled = waitUntil(
            [&] {
                if (arrivedMs < 0 && broken.count() >= messages)
                    arrivedMs = bench::nowMs() - start;
                return pushed && arrivedMs >= 0
                       && std::none_of(channels.begin(),
                                       channels.end(),
                                       [restarts](const PlayerDevicePtr &channel) {
                                           return restarts->isUnderWay(channel.get());
                                       });
            },
            60000);
    pusher.join();
    std::vector<double> positions;
    for (const PlayerDevicePtr &channel : channels)
        positions.push_back(channel->position.load());
    waitUntil([] { return false; }, 2000);
    const double longest = watch.longest();
    const double longestCpu = watch.longestCpu();

    const bool refusedBox = window.messageBox()->textLabel()->property("text").toString()
                            == QString("The maximum number of connections has been reached");
    int playingCells = 0;
    int restartsMax = 0;
    for (int i = 0; i < kChannels; ++i) {
        const PlayerDevicePtr &channel = channels[size_t(i)];
        if (window.cellDevice(i) == channel && channel->position.load() != positions[size_t(i)])
            ++playingCells;
        restartsMax = std::max(restartsMax, headers(i) - startsBefore[size_t(i)]);
    }
    std::printf("flood_messages: %d pushed, %d reached the window\n", accepted, broken.count());
    if (!settled)
        std::printf("flood: not settled within 60 s\n");
    std::printf("flood_messages_ms: %.0f ms\n", arrivedMs);
    std::printf("flood_longest_gui_stall: %.1f ms (GUI thread CPU in it %.1f ms; goal < 200 ms)\n",
                longest,
                longestCpu);
    std::printf("flood_restarts_max: %d (of one channel)\n", restartsMax);
    std::printf("flood_cells_playing: %d/%d%s\n",
                playingCells,
                kChannels,
                refusedBox ? " (a box says too many connections)" : "");
    std::fflush(stdout);
    window.stopAllReplay();
    ZK_SetReplayDataCallback(&ZentrikImpl::ReplayData_CB, ZentrikImpl::instance().get());
    Global::instance()->removeRecordDevice(nvr);
    return playingCells == kChannels && !refusedBox ? 0 : 1;
}

} // namespace

int runFloodMode(int messages)
{
    g_loginType = LoginType::Local;
    if (qEnvironmentVariableIsEmpty("KORVANE_BIN"))
        qputenv("KORVANE_BIN", QCoreApplication::applicationDirPath().toUtf8());
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    if (!useRunFolder(dir.path().toStdString(), "flood"))
        return 1;
    simtest::SimProcess sim({R"({"kind": "nvr", "user": "admin", "password": "pw", "port": 8091,
            "channels": 4, "main": "640x360", "sub": "320x180"})"});
    if (!sim.ready()) {
        std::printf("flood: no simulator (KORVANE_BIN?)\n");
        return 1;
    }
    startSimLibraries();
    const int result = floodRun(sim, messages);
    endSimLibraries();
    Global::instance()->cleanup();
    std::printf("bench: done\n");
    return result;
}
