// Device archives through the library: day and month maps (also over the
// platform), record search pages, replay by time with control, replay status
// failures, and downloads with progress and failures.
#include "tests/support/Events.h"
#include "tests/support/SimEnvironment.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <thread>

using namespace simtest;

namespace {

// The simulator process shared by every test in this file; the global environment below creates it
// and fills it with the four devices.
std::unique_ptr<SimProcess> g_sim;
std::vector<std::string> g_tempDirs; // removed at the end
// A camera with AAC audio at 10 frames a second. The download test's count of 600 pictures for 60
// recorded seconds depends on that rate. The cloudId "CA1" is the identifier the platform tests
// query and replay.
const char *kCam
        = R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": true, "audioCodec": "AAC",
  "main": "320x180", "sub": "160x96", "fps": 10, "keyInterval": 10, "cloudId": "CA1", "platform": true})";
// A recorder with four channels and no audio; the day query for channel 9 in the month test is
// meant to fall outside those four.
const char *kNvr
        = R"({"kind": "nvr", "user": "admin", "password": "pw", "channels": 4, "audio": false,
  "main": "320x180", "sub": "160x96", "fps": 10, "keyInterval": 10})";

// Shorthand for the Events singleton, which collects the library's statuses, messages and platform
// events that the tests wait on.
Events &ev()
{
    return Events::instance();
}

// 0 camera (maps, replay), 1 recorder, 2 camera (downloads), 3 camera (replay limits)
const auto *g_env = ::testing::AddGlobalTestEnvironment(new SimEnvironment(
        g_sim,
        [] {
            // The order of this list fixes the index that g_sim->device(n) uses, so the tests
            // depend on it. The extra "archiveDays" of 3 is why the month test expects today and
            // the two days before to be recorded.
            return std::make_unique<SimProcess>(std::vector<std::string>{kCam, kNvr, kCam, kCam},
                                                "\"archiveDays\": 3");
        },
        [] {
            // Removes every directory that tempDir registered, once all tests have run.
            for (const auto &d : g_tempDirs)
                std::filesystem::remove_all(d);
        }));

// Formats t in local time; the 32-byte buffer holds the longest format used here, "%Y%m%d%H%M%S",
// which is 14 characters plus the terminator.
std::string localText(time_t t, const char *fmt)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, fmt, &tm);
    return buf;
}

// mktime normalises an out-of-range day, so -1 on the first of a month moves to the last day of
// the month before. tm_isdst = -1 lets mktime choose daylight saving for that date rather than
// reuse today's flag.
time_t midnight(int daysFromToday)
{
    time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_mday += daysFromToday;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Adds the clock time to yesterday's midnight as seconds. For example, (10, 19, 30) adds 36000 +
// 1140 + 30 = 37170 s and formats the result as a 14-digit local timestamp.
std::string yesterdayAt(int hour, int minute, int second = 0)
{
    return localText(midnight(-1) + hour * 3600 + minute * 60 + second, "%Y%m%d%H%M%S");
}

// Returns the first name="value" in text order, or an empty string when there is none. The pattern
// is not anchored, so a name also matches at the end of a longer attribute name.
std::string attribute(const std::string &xml, const std::string &name)
{
    std::smatch m;
    if (std::regex_search(xml, m, std::regex(name + "=\"([^\"]*)\"")))
        return m[1];
    return std::string();
}

// Port 8091 is the default; the recorder tests pass 555. Failures are only EXPECTed, so the handle
// comes back even when the log-in failed, and the test carries on and reports more.
int login(int device, int port = 8091)
{
    int h = ZK_Login(g_sim->device(device).c_str(), port, "admin", "pw");
    EXPECT_GT(h, 0);
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_LOGGED_IN); }));
    return h;
}

// The next message of a command for a handle after `skip` earlier ones.
bool waitMessage(int h, int command, Event &out, size_t skip = 0)
{
    // Each poll rescans the whole message list and counts matches in arrival order, so skip = 1
    // returns the second reply to the command. The page loop depends on this: page n's reply is
    // the n-th 1021 message of the handle.
    return ev().waitFor([&] {
        size_t seen = 0;
        for (const auto &e : ev().messages)
            if (e.handle == h && ZK_MSG_COMMAND(e.code) == command && seen++ == skip) {
                out = e;
                return true;
            }
        return false;
    });
}

// Works on a snapshot; each matching event adds the bool comparison as 1.
size_t countMessages(int h, int command)
{
    size_t n = 0;
    for (const auto &e : ev().snapshot(&Events::messages))
        n += e.handle == h && ZK_MSG_COMMAND(e.code) == command;
    return n;
}

} // namespace

TEST(Archive, DayMapHasEveryRecordTypeAndAgreesWithTheRecordSearch)
{
    int h = login(0);
    // Yesterday is used because it is fully inside the simulator's archive, unlike today, which is
    // still being recorded.
    std::string day = localText(midnight(-1), "%Y%m%d");
    ASSERT_EQ(ZK_QueryRecordDay(h, 1, day.c_str()), 0);
    Event map;
    ASSERT_TRUE(waitMessage(h, 3001, map));
    EXPECT_FALSE(ZK_MSG_FAILED(map.code));
    EXPECT_NE(map.text.find("<RESPONSE_PARAM"), std::string::npos);
    EXPECT_EQ(attribute(map.text, "ChannelId"), "1");
    EXPECT_EQ(attribute(map.text, "Time"), day);
    std::string minutes = attribute(map.text, "Stream");
    // The Stream attribute holds one letter per minute of the day, 24 * 60 = 1440. The code treats
    // 'C' as a minute without a recording.
    ASSERT_EQ(minutes.size(), 1440u);
    for (char c : std::string("ABDIC"))
        EXPECT_NE(minutes.find(c), std::string::npos) << "letter " << c;

    // Every recorded run of the map is one file of the search, page by page;
    // the page after the last has no child.
    std::vector<std::pair<int, int>> runs; // start minute, length
    // A minute extends the last run only if it directly follows that run and has the same letter
    // as the minute before it; otherwise it starts a new run. For example, "AABCA" gives {0,2},
    // {2,1}, {4,1}: the 'C' splits the runs and a change of letter does too.
    for (int m = 0; m < 1440; ++m)
        if (minutes[size_t(m)] != 'C') {
            if (!runs.empty() && runs.back().first + runs.back().second == m
                && minutes[size_t(m - 1)] == minutes[size_t(m)])
                ++runs.back().second;
            else
                runs.push_back({m, 1});
        }
    std::vector<std::string> files;
    std::string fileCount;
    // The limit of 1000 pages only guards against a reply that never comes back empty. Each
    // request names its page, and the reply is the page-th 1021 message.
    for (int page = 0; page < 1000; ++page) {
        std::string request
                = "<REQUEST_PARAM\nRecordMode=\"0\"\nStartTime=\"" + day + "000000\"\nEndTime=\""
                  + day
                  + "235959\"\nMediaType=\"0\"\nStreamIndex=\"0\"\nMinSize=\"0\"\nMaxSize=\"0\"\nPage=\""
                  + std::to_string(page) + "\"\n/>";
        ASSERT_EQ(ZK_SendCommand(h, 1021, request.c_str()), 0);
        Event reply;
        ASSERT_TRUE(waitMessage(h, 1021, reply, size_t(page)));
        ASSERT_FALSE(ZK_MSG_FAILED(reply.code));
        fileCount = attribute(reply.text, "FileCount");
        // Captures the attribute text of each self-closing File element.
        std::regex child("<File ([^>]*)/>");
        size_t before = files.size();
        for (std::sregex_iterator it(reply.text.begin(), reply.text.end(), child), end; it != end;
             ++it)
            files.push_back((*it)[1]);
        // A page that adds no file ends the search, and it must contain no File element at all.
        if (files.size() == before) {
            EXPECT_EQ(reply.text.find("<File"), std::string::npos);
            break;
        }
    }
    // FileCount is overwritten on each page, so the value compared here is the one from the final,
    // empty page.
    ASSERT_EQ(files.size(), runs.size());
    EXPECT_EQ(fileCount, std::to_string(runs.size()));
    for (size_t i = 0; i < runs.size(); ++i) {
        // The file name starts with the run's start as HHMM00. A run beginning at minute 625, for
        // instance, expects "102500" (625 / 60 = 10, 625 % 60 = 25) and a FileDuration of length *
        // 60 seconds.
        std::string path = attribute("x " + files[i], "FilePath");
        std::string base = path.substr(path.rfind('/') + 1);
        char hhmmss[16] = {};
        std::snprintf(hhmmss, sizeof hhmmss, "%02d%02d00", runs[i].first / 60, runs[i].first % 60);
        EXPECT_EQ(base.substr(0, 6), hhmmss) << path;
        EXPECT_EQ(attribute("x " + files[i], "FileDuration"), std::to_string(runs[i].second * 60));
    }
    ZK_Logout(h);
}

TEST(Archive, MonthMapsRecorderChannelsAndPlatformMaps)
{
    // Port 555 is the recorder's port here; the cameras use the default 8091.
    int h = login(1, 555);
    std::string month = localText(std::time(nullptr), "%Y%m");
    // The month is passed as its first day. The reply is message 3016, whose Time attribute holds
    // only the year and month.
    ASSERT_EQ(ZK_QueryRecordMonth(h, 2, (month + "01").c_str()), 0);
    Event reply;
    ASSERT_TRUE(waitMessage(h, 3016, reply));
    EXPECT_EQ(attribute(reply.text, "Time"), month);
    EXPECT_EQ(attribute(reply.text, "ChannelId"), "2");
    std::string days = attribute(reply.text, "RecordData");
    ASSERT_GE(days.size(), 28u);
    // Looks at today and the four days before, skipping any that fall in the previous month. The
    // index is the day of the month minus 1, and with archiveDays 3 the offsets 0 to 2 must read
    // '1' and offsets 3 and 4 must read '0'.
    for (int back = 0; back < 5; ++back) {
        time_t day = midnight(-back);
        if (localText(day, "%Y%m") != month)
            continue;
        int index = std::atoi(localText(day, "%d").c_str()) - 1;
        // Today and the two days before are recorded (today unless it began
        // in a gap, which the first minutes of an hour are not).
        EXPECT_EQ(days[size_t(index)], back < 3 ? '1' : '0') << "day " << index + 1;
    }
    // Starting from today's day of the month as an index means starting at tomorrow. On the 15th,
    // for example, index 15 is the 16th, and every later position must be '0'.
    for (size_t i = size_t(std::atoi(localText(std::time(nullptr), "%d").c_str())); i < days.size();
         ++i)
        EXPECT_EQ(days[i], '0') << "future day " << i + 1;

    // Channels differ; a channel beyond the recorder's count is refused.
    std::string day = localText(midnight(-1), "%Y%m%d");
    // All three queries go out before any reply is read. The replies are then taken by position 0,
    // 1 and 2, so this relies on them arriving in request order.
    ASSERT_EQ(ZK_QueryRecordDay(h, 1, day.c_str()), 0);
    ASSERT_EQ(ZK_QueryRecordDay(h, 2, day.c_str()), 0);
    ASSERT_EQ(ZK_QueryRecordDay(h, 9, day.c_str()), 0);
    Event c1, c2, c9;
    ASSERT_TRUE(waitMessage(h, 3001, c1, 0));
    ASSERT_TRUE(waitMessage(h, 3001, c2, 1));
    ASSERT_TRUE(waitMessage(h, 3001, c9, 2));
    EXPECT_EQ(attribute(c2.text, "ChannelId"), "2");
    EXPECT_NE(attribute(c1.text, "Stream"), attribute(c2.text, "Stream"));
    EXPECT_TRUE(ZK_MSG_FAILED(c9.code));
    ZK_Logout(h);

    // Over the platform: 8251 (id at 0, map from 36) and 8268 ("yyyyMM:" and the days from 36).
    ASSERT_EQ(ZK_LoginPlatform("demo", "demo123", g_sim->platformHost().c_str(), 80, "", ""), 0);
    ASSERT_EQ(ZK_QueryRecordDayById("CA1", day.c_str()), 0);
    ASSERT_EQ(ZK_QueryRecordMonthById("CA1", month.c_str()), 0);
    // Waits for both platform replies before scanning the platform events, since they may arrive
    // in either order.
    ASSERT_TRUE(ev().waitFor(
            [] { return ev().platformMessage(8251, "CA1") && ev().platformMessage(8268, "CA1"); }));
    auto all = ev().snapshot(&Events::platform);
    for (const auto &e : all) {
        if (e.handle == 8251) {
            ASSERT_GT(e.text.size(), 36u);
            // c_str() + 36 stops at the first NUL, so the map is the text that follows the 36-byte
            // identifier area. It is compared with channel 1's map from the recorder.
            EXPECT_EQ(std::string(e.text.c_str() + 36), attribute(c1.text, "Stream"));
        } else if (e.handle == 8268) {
            ASSERT_GT(e.text.size(), 36u);
            std::string text(e.text.c_str() + 36);
            EXPECT_EQ(text.substr(0, 7), month + ":");
            // "yyyyMM:" is 7 characters, so the text is those 7 plus one character per day,
            // matching the recorder's RecordData length.
            EXPECT_EQ(text.size(), 7 + days.size());
        }
    }
    ZK_LogoutPlatform();
}

namespace {

// One replay callback delivery. When the callback gets no frame info, frameType and ts stay 0 and
// stream is -100, the value replayOf treats as "any stream".
struct ReplayItem
{
    int handle;
    int type;
    int frameType;
    double ts;
    int stream;
};
// Guards g_replay, which the library's callback threads fill while the tests read it. The list is
// never cleared in this file, so every query filters by handle.
std::mutex g_replayMutex;
std::vector<ReplayItem> g_replay;

// Records every delivery, including headers, under the mutex, and always returns 0.
int onReplay(int h, int type, const char *, int, ZK_FrameInfo *fi)
{
    std::lock_guard<std::mutex> lock(g_replayMutex);
    g_replay.push_back(
            {h, type, fi ? fi->frameType : 0, fi ? fi->timestamp : 0, fi ? fi->stream : -100});
    return 0;
}

// Of one handle and type; of one stream too unless `stream` is -100.
std::vector<ReplayItem> replayOf(int h, int type, int stream = -100)
{
    std::lock_guard<std::mutex> lock(g_replayMutex);
    std::vector<ReplayItem> out;
    for (const auto &r : g_replay)
        if (r.handle == h && r.type == type && (stream == -100 || r.stream == stream))
            out.push_back(r);
    return out;
}

// Parses a local 14-digit timestamp to epoch milliseconds, the unit the frame timestamps are
// compared in. For example, yesterday 10:00:00 gives (midnight + 36000) * 1000.
double msOf(const std::string &yyyyMMddHHmmss)
{
    std::tm tm{};
    strptime(yyyyMMddHHmmss.c_str(), "%Y%m%d%H%M%S", &tm);
    tm.tm_isdst = -1;
    return double(std::mktime(&tm)) * 1000.0;
}

// Waits until the simulator reports the replay state (e.g. "state=paused").
bool simReplayState(const std::string &dev, const std::string &part)
{
    // Polls the simulator's "replay <dev>" report until it contains the given fragment, such as
    // "state=paused" or "speed=8".
    return Events::poll(
            [&] { return g_sim->control("replay " + dev).find(part) != std::string::npos; });
}

} // namespace

TEST(Replay, StartsAtTheTimeAndFollowsPauseStepSeekSpeedAndStop)
{
    // The callback must be in place before ZK_StartReplay, or the header and first frames would be
    // missed.
    ZK_SetReplayDataCallback(&onReplay, nullptr);
    std::string dev = g_sim->device(0);
    int h = login(0);
    std::string start = yesterdayAt(10, 0, 0);
    ASSERT_EQ(ZK_StartReplay(h, 1, start.c_str()), 0);
    Event status;
    ASSERT_TRUE(waitMessage(h, 3002, status));
    EXPECT_FALSE(ZK_MSG_FAILED(status.code));
    ASSERT_TRUE(Events::poll([&] { return replayOf(h, ZK_DATA_VIDEO).size() >= 5; }));
    // Exactly one replay header arrives, before the pictures.
    ASSERT_EQ(replayOf(h, ZK_DATA_REPLAY_HEADER).size(), 1u);
    auto video = replayOf(h, ZK_DATA_VIDEO);
    EXPECT_NE(video.front().frameType, 0) << "a replay starts with a key frame";
    // The first picture must fall within one second after the requested start.
    EXPECT_GE(video.front().ts, msOf(start));
    EXPECT_LT(video.front().ts, msOf(start) + 1000);
    EXPECT_FALSE(replayOf(h, ZK_DATA_AUDIO).empty());

    // Pause: nothing more arrives; step: exactly one picture.
    ASSERT_EQ(ZK_ControlReplay(h, 1, 2, 0, nullptr), 0);
    ASSERT_TRUE(simReplayState(dev, "state=paused"));
    // The 200 ms lets frames already in flight arrive before the count is taken; the 400 ms that
    // follows is the window in which nothing more may come.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    size_t paused = replayOf(h, ZK_DATA_VIDEO).size();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(replayOf(h, ZK_DATA_VIDEO).size(), paused);
    // Command 7 steps. The extra 300 ms wait confirms that the step delivered one picture and no
    // more.
    ASSERT_EQ(ZK_ControlReplay(h, 1, 7, 0, nullptr), 0);
    ASSERT_TRUE(Events::poll([&] { return replayOf(h, ZK_DATA_VIDEO).size() == paused + 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(replayOf(h, ZK_DATA_VIDEO).size(), paused + 1);

    // Seek by time into a gap (10:21 is not recorded): playing goes on at
    // the next record (10:25); then by seconds from the start.
    ASSERT_EQ(ZK_ControlReplay(h, 1, 6, 0, yesterdayAt(10, 21).c_str()), 0);
    // The count is taken while still paused, so video[before] is the first picture after the seek
    // once command 1 resumes playing.
    size_t before = replayOf(h, ZK_DATA_VIDEO).size();
    ASSERT_EQ(ZK_ControlReplay(h, 1, 1, 0, nullptr), 0);
    ASSERT_TRUE(Events::poll([&] { return replayOf(h, ZK_DATA_VIDEO).size() > before + 2; }));
    video = replayOf(h, ZK_DATA_VIDEO);
    // The first picture after the seek must lie within 2 s after 10:25, the next recording after
    // the gap.
    EXPECT_GE(video[before].ts, msOf(yesterdayAt(10, 25)));
    EXPECT_LT(video[before].ts, msOf(yesterdayAt(10, 25)) + 2000);
    EXPECT_NE(video[before].frameType, 0) << "after a seek the pictures start at a key frame";
    ASSERT_EQ(ZK_ControlReplay(h, 1, 6, 0, "90"), 0);
    before = replayOf(h, ZK_DATA_VIDEO).size();
    ASSERT_TRUE(Events::poll([&] { return replayOf(h, ZK_DATA_VIDEO).size() > before + 2; }));
    video = replayOf(h, ZK_DATA_VIDEO);
    bool found = false;
    for (size_t i = before; i < video.size(); ++i)
        found = found || (video[i].ts >= msOf(start) + 90000 && video[i].ts < msOf(start) + 92000);
    EXPECT_TRUE(found) << "seek 90 s from the replay's start";

    // Speeds: the simulator follows; a bad speed means normal.
    for (auto c : std::vector<std::pair<int, int>>{{4, 8}, {5, -4}, {4, 64}}) {
        ASSERT_EQ(ZK_ControlReplay(h, 1, c.first, c.second, nullptr), 0);
        std::string expect = "speed=" + std::to_string(c.second == 64 ? 0 : c.second);
        EXPECT_TRUE(simReplayState(dev, expect)) << expect;
    }

    // Stop: silence once it returns, and no end message.
    ASSERT_EQ(ZK_ControlReplay(h, 1, 3, 0, nullptr), 0);
    // The count is taken right after the stop returns; no picture may follow it.
    size_t stopped = replayOf(h, ZK_DATA_VIDEO).size();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(replayOf(h, ZK_DATA_VIDEO).size(), stopped);
    EXPECT_EQ(countMessages(h, 3010), 0u);
    // After the stop, the handle has no replay left, so further control fails.
    EXPECT_NE(ZK_ControlReplay(h, 1, 2, 0, nullptr), 0) << "no replay left to control";
    ZK_Logout(h);
}

TEST(Replay, StatusFailures)
{
    ZK_SetReplayDataCallback(&onReplay, nullptr);
    std::string dev = g_sim->device(3);
    // Lets device 3 serve only one replay at a time, so the second log-in's replay is refused.
    ASSERT_EQ(g_sim->control("max-replays " + dev + " 1"), "ok");
    int a = login(3), b = login(3);
    ASSERT_EQ(ZK_StartReplay(a, 1, yesterdayAt(9, 0).c_str()), 0);
    Event ok, refused, none, broken;
    ASSERT_TRUE(waitMessage(a, 3002, ok));
    EXPECT_FALSE(ZK_MSG_FAILED(ok.code));

    // A second replay beyond the device's limit: "too many connections".
    ASSERT_EQ(ZK_StartReplay(b, 1, yesterdayAt(9, 0).c_str()), 0);
    ASSERT_TRUE(waitMessage(b, 3002, refused));
    // -14 is the failure code for refusing a replay over the device's limit; the download failures
    // below use the same code.
    EXPECT_EQ(ZK_MSG_FAILURE_CODE(refused.code), -14);

    // Before the archive: nothing to play.
    ASSERT_EQ(g_sim->control("max-replays " + dev + " 4"), "ok");
    // Ten days back plus one hour lies before the three-day archive. This is b's second 3002
    // message, hence skip = 1.
    ASSERT_EQ(ZK_StartReplay(b, 1, localText(midnight(-10) + 3600, "%Y%m%d%H%M%S").c_str()), 0);
    ASSERT_TRUE(waitMessage(b, 3002, none, 1));
    EXPECT_TRUE(ZK_MSG_FAILED(none.code));
    EXPECT_NE(ZK_MSG_FAILURE_CODE(none.code), -14);

    // A replay that breaks off: 3010 with a failure byte.
    ASSERT_EQ(g_sim->control("drop " + dev), "ok");
    ASSERT_TRUE(waitMessage(a, 3010, broken));
    EXPECT_TRUE(ZK_MSG_FAILED(broken.code));
    ZK_Logout(a);
    ZK_Logout(b);
    // After the logout, the old handle is refused with ZK_ERR_FAIL.
    EXPECT_EQ(ZK_StartReplay(a, 1, yesterdayAt(9, 0).c_str()), ZK_ERR_FAIL) << "logged out";
}

// Two channels of a recorder on one log-in: each its own replay. The status
// messages name their channel, every header and frame carries it, a stop ends
// one channel's replay alone, and a channel that breaks off is named.
TEST(Replay, ChannelsOfOneLogInPlaySideBySide)
{
    ZK_SetReplayDataCallback(&onReplay, nullptr);
    std::string dev = g_sim->device(1);
    int h = login(1, 555);
    std::string start = yesterdayAt(10, 0, 0);
    // Both channels run on the same handle h, so the status messages are told apart by their
    // ChannelId, not by their handle.
    ASSERT_EQ(ZK_StartReplay(h, 1, start.c_str()), 0);
    ASSERT_EQ(ZK_StartReplay(h, 2, start.c_str()), 0);
    Event first, second;
    // The arrival order of the two status messages is not fixed, so the channels are compared as a
    // set.
    ASSERT_TRUE(waitMessage(h, 3002, first, 0));
    ASSERT_TRUE(waitMessage(h, 3002, second, 1));
    EXPECT_FALSE(ZK_MSG_FAILED(first.code) || ZK_MSG_FAILED(second.code));
    EXPECT_EQ((std::set<std::string>{attribute(first.text, "ChannelId"),
                                     attribute(second.text, "ChannelId")}),
              (std::set<std::string>{"1", "2"}));
    // Channel 1's frames carry stream 0 and channel 2's carry stream 1, which is how the test
    // separates the two channels.
    ASSERT_TRUE(Events::poll([&] {
        return replayOf(h, ZK_DATA_VIDEO, 0).size() >= 5
               && replayOf(h, ZK_DATA_VIDEO, 1).size() >= 5;
    }));
    EXPECT_EQ(replayOf(h, ZK_DATA_REPLAY_HEADER, 0).size(), 1u);
    EXPECT_EQ(replayOf(h, ZK_DATA_REPLAY_HEADER, 1).size(), 1u);
    // Every video frame of the handle carries one of the two stream values.
    EXPECT_EQ(replayOf(h, ZK_DATA_VIDEO).size(),
              replayOf(h, ZK_DATA_VIDEO, 0).size() + replayOf(h, ZK_DATA_VIDEO, 1).size());

    // Channel 1 stops; channel 2 plays on.
    ASSERT_EQ(ZK_ControlReplay(h, 1, 3, 0, nullptr), 0);
    const size_t stopped = replayOf(h, ZK_DATA_VIDEO, 0).size();
    const size_t going = replayOf(h, ZK_DATA_VIDEO, 1).size();
    // Waiting until channel 2 has delivered more than 5 further pictures gives channel 1 time to
    // show any frame it wrongly delivers after its stop.
    ASSERT_TRUE(Events::poll([&] { return replayOf(h, ZK_DATA_VIDEO, 1).size() > going + 5; }));
    EXPECT_EQ(replayOf(h, ZK_DATA_VIDEO, 0).size(), stopped);

    // Channel 2 breaks off: the failure names it.
    ASSERT_EQ(g_sim->control("drop " + dev + " replay 2"), "ok");
    Event broken;
    ASSERT_TRUE(waitMessage(h, 3010, broken));
    EXPECT_TRUE(ZK_MSG_FAILED(broken.code));
    EXPECT_EQ(attribute(broken.text, "ChannelId"), "2");
    ZK_Logout(h);
}

namespace {

// Skips names that begin with '.', which covers "." and "..". Returns an empty list when the
// directory cannot be opened.
std::vector<std::string> filesIn(const std::string &dir)
{
    std::vector<std::string> out;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (dirent *e = ::readdir(d))
            if (e->d_name[0] != '.')
                out.push_back(e->d_name);
        ::closedir(d);
    }
    return out;
}

// mkdtemp replaces the XXXXXX with a unique suffix. On failure, a fixed path is returned and not
// registered, so it is never removed.
std::string tempDir()
{
    char dir[] = "/tmp/zk_dl_XXXXXX";
    if (!::mkdtemp(dir))
        return "/tmp/zk_dl_failed";
    g_tempDirs.push_back(dir);
    return dir;
}

// Progress values in arrival order, read from the DownloadPos attribute of the handle's
// download-position statuses.
std::vector<int> downloadPositions(int h)
{
    std::vector<int> out;
    for (const auto &e : ev().snapshot(&Events::statuses))
        if (e.handle == h && e.code == ZK_STATUS_DOWNLOAD_POS)
            out.push_back(std::atoi(attribute(e.text, "DownloadPos").c_str()));
    return out;
}

} // namespace

TEST(Download, WritesTheSpanWithRisingProgressAndEnds)
{
    int h = login(2);
    // The test does not create these subdirectories itself; the check at the end expects exactly
    // one file in dir.
    std::string dir = tempDir() + "/127.0.0.1/CH_01";
    std::string target = dir + "/" + yesterdayAt(10, 19, 30) + ".mp4";
    // The span 10:19:30 to 10:25:30 is 360 s long and crosses the unrecorded gap between the two
    // recorded pieces.
    ASSERT_EQ(ZK_StartDownload(h,
                               1,
                               yesterdayAt(10, 19, 30).c_str(),
                               yesterdayAt(10, 25, 30).c_str(),
                               target.c_str()),
              0);
    Event end;
    // 3014 ends a download. No 3013 failure may have been sent alongside it.
    ASSERT_TRUE(waitMessage(h, 3014, end, 0));
    EXPECT_FALSE(ZK_MSG_FAILED(end.code));
    EXPECT_EQ(countMessages(h, 3013), 0u);
    auto pos = downloadPositions(h);
    // At least three progress values are required; they must rise strictly and end at 100.
    ASSERT_GE(pos.size(), 3u);
    EXPECT_EQ(pos.back(), 100);
    for (size_t i = 1; i < pos.size(); ++i)
        EXPECT_GT(pos[i], pos[i - 1]);

    // The file holds both recorded pieces around the gap, readable to the end.
    int f = ZK_OpenRecordFile(target.c_str(), nullptr, nullptr);
    ASSERT_GT(f, 0);
    int isVideo = 0, length = 0, type = 0, pictures = 0, sounds = 0;
    char *data = nullptr;
    int64_t ts = 0, dur = 0, last = 0;
    // Reads until the reader returns non-zero, counting pictures and sounds and keeping the last
    // timestamp.
    while (ZK_ReadRecordFrame(f, &isVideo, &data, &length, &ts, &dur, &type) == 0) {
        (isVideo ? pictures : sounds)++;
        last = ts;
    }
    ZK_CloseRecordFile(f);
    EXPECT_EQ(pictures, 60 * 10) << "30 s before and 30 s after the gap at 10 frames a second";
    EXPECT_GT(sounds, 0);
    // A last timestamp of at least 359000 ms, near the span's 360 s, shows the gap was kept rather
    // than cut out.
    EXPECT_GE(last, 359000) << "the gap is kept in the file's time line";
    EXPECT_EQ(filesIn(dir).size(), 1u);
    ZK_Logout(h);
}

TEST(Download, FailuresCarryTheirCode)
{
    std::string dev = g_sim->device(2);
    std::string today = localText(std::time(nullptr), "%Y%m%d");
    // The last recorded minute of today, so a span from it into the future ends early.
    int probe = login(2);
    ASSERT_EQ(ZK_QueryRecordDay(probe, 1, today.c_str()), 0);
    Event map;
    ASSERT_TRUE(waitMessage(probe, 3001, map));
    std::string minutes = attribute(map.text, "Stream");
    // If every minute were 'C', find_last_not_of would return npos, which converts to -1 here and
    // fails the check that follows.
    int lastMinute = int(minutes.find_last_not_of('C'));
    ASSERT_GE(lastMinute, 0);
    ZK_Logout(probe);
    time_t now = std::time(nullptr);
    std::string fromLast = localText(midnight(0) + lastMinute * 60, "%Y%m%d%H%M%S");

    // One failure scenario. The device's limit is set before the log-in, and written chooses
    // between "a readable file remains" and "the directory stays empty".
    struct Case
    {
        const char *name;
        std::string start, end;
        int limit;    // max-replays of the device
        int failure;  // expected failure byte of 3013
        bool written; // a file with pictures remains
    } cases[] = {
            {"gap only", yesterdayAt(10, 21), yesterdayAt(10, 24), 4, -15, false},
            {"too many connections", yesterdayAt(10, 0), yesterdayAt(10, 1), 0, -14, false},
            {"recording ends before the span",
             fromLast,
             localText(now + 600, "%Y%m%d%H%M%S"),
             4,
             -16,
             true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(g_sim->control("max-replays " + dev + " " + std::to_string(c.limit)), "ok");
        int h = login(2);
        std::string dir = tempDir();
        std::string target = dir + "/x.mp4";
        // The return value is not checked; each case is judged by its 3013 failure code.
        ZK_StartDownload(h, 1, c.start.c_str(), c.end.c_str(), target.c_str());
        Event reply;
        ASSERT_TRUE(waitMessage(h, 3013, reply));
        EXPECT_EQ(ZK_MSG_FAILURE_CODE(reply.code), c.failure);
        EXPECT_EQ(countMessages(h, 3014), 0u);
        if (c.written)
            EXPECT_GE(ZK_GetRecordTimeFromFile(target.c_str()), 0);
        else
            EXPECT_TRUE(filesIn(dir).empty());
        ZK_Logout(h);
    }
    // Restores the limit of 4 that the other tests on device 2 expect.
    ASSERT_EQ(g_sim->control("max-replays " + dev + " 4"), "ok");
}

TEST(Download, StopKeepsWhatArrived)
{
    std::string dev = g_sim->device(2);
    int h = login(2);
    std::string dir = tempDir();
    std::string target = dir + "/long.mp4";
    // The 22-hour span keeps the download running long enough to be stopped in the middle.
    ASSERT_EQ(ZK_StartDownload(
                      h, 1, yesterdayAt(1, 0).c_str(), yesterdayAt(23, 0).c_str(), target.c_str()),
              0);
    // Two progress statuses show that data was already written before the stop.
    ASSERT_TRUE(ev().waitFor([&] { return ev().countStatus(h, ZK_STATUS_DOWNLOAD_POS) >= 2; }));
    EXPECT_EQ(ZK_StopDownload(h, 1), 0);
    // The total of statuses and messages at the stop must not grow in the following 300 ms.
    size_t events
            = ev().snapshot(&Events::statuses).size() + ev().snapshot(&Events::messages).size();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ev().snapshot(&Events::statuses).size() + ev().snapshot(&Events::messages).size(),
              events)
            << "silent after the stop";
    EXPECT_GE(ZK_GetRecordTimeFromFile(target.c_str()), 0) << "the part written stays readable";
    // A second stop finds no download and fails.
    EXPECT_NE(ZK_StopDownload(h, 1), 0);
    ZK_Logout(h);
}

namespace {

// Guards g_cloud, which the platform data callback fills.
std::mutex g_cloudMutex;
std::vector<ReplayItem> g_cloud;

int onCloudData(const char *id, int type, const char *, int, ZK_FrameInfo *fi)
{
    // Only deliveries for "CA1" are kept; handle and stream are stored as 0 because a platform
    // delivery is named by identifier.
    if (std::string(id) != "CA1")
        return 0;
    std::lock_guard<std::mutex> lock(g_cloudMutex);
    g_cloud.push_back({0, type, fi ? fi->frameType : 0, fi ? fi->timestamp : 0, 0});
    return 0;
}

size_t cloudPictures()
{
    std::lock_guard<std::mutex> lock(g_cloudMutex);
    size_t n = 0;
    for (const auto &r : g_cloud)
        n += r.type == ZK_DATA_VIDEO;
    return n;
}

} // namespace

// Replay of a cloud device through the platform (8252 header, frames through
// the platform data callback), saved by identifier while it plays.
TEST(CloudReplay, PlaysSavesAndStops)
{
    // The platform callback is set before the log-in and the replay start, so no early frame is
    // lost.
    ZK_SetPlatformDataCallback(&onCloudData);
    ASSERT_EQ(ZK_LoginPlatform("demo", "demo123", g_sim->platformHost().c_str(), 80, "", ""), 0);
    std::string start = yesterdayAt(11, 0);
    ASSERT_EQ(ZK_StartReplayById("CA1", start.c_str()), 0);
    ASSERT_TRUE(ev().waitFor([] { return ev().platformMessage(8252, "CA1") != nullptr; }));
    std::string header;
    for (const auto &e : ev().snapshot(&Events::platform))
        if (e.handle == 8252)
            header = e.text;
    // The header is at least as large as ZK_CloudReplayHeader before it is reinterpreted as one.
    ASSERT_GE(header.size(), sizeof(ZK_CloudReplayHeader));
    const auto *rh = reinterpret_cast<const ZK_CloudReplayHeader *>(header.data());
    EXPECT_EQ(std::string(rh->text).substr(0, 8), "result=0");
    EXPECT_EQ(rh->media.hasVideo, 1);
    EXPECT_STREQ(rh->media.video.name, "H264");
    ASSERT_TRUE(Events::poll([] { return cloudPictures() >= 3; }));
    {
        std::lock_guard<std::mutex> lock(g_cloudMutex);
        EXPECT_NE(g_cloud.front().frameType, 0);
        EXPECT_GE(g_cloud.front().ts, msOf(start));
        EXPECT_LT(g_cloud.front().ts, msOf(start) + 1000);
    }

    // Manual recording of the played stream.
    std::string made = tempDir();
    const char *dir = made.c_str();
    std::string folder = std::string(dir) + "/";
    // The folder is passed with a trailing slash; the save then runs for more than 25 further
    // pictures before it is stopped.
    ASSERT_EQ(ZK_StartSaveStreamById("CA1", folder.c_str(), 60000), 0);
    size_t at = cloudPictures();
    ASSERT_TRUE(Events::poll([&] { return cloudPictures() > at + 25; }));
    ASSERT_EQ(ZK_StopSaveStreamById("CA1"), 0);

    // Pause reaches the device; stop silences the identifier.
    ASSERT_EQ(ZK_ControlReplayById("CA1", 2, 0, 0), 0);
    EXPECT_TRUE(simReplayState(g_sim->device(0), "state=paused"));
    ASSERT_EQ(ZK_ControlReplayById("CA1", 1, 0, 0), 0);
    ASSERT_EQ(ZK_ControlReplayById("CA1", 3, 0, 0), 0);
    size_t stopped = cloudPictures();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(cloudPictures(), stopped);
    // After the stop, control by identifier finds no replay and fails with ZK_ERR_FAIL.
    EXPECT_EQ(ZK_ControlReplayById("CA1", 2, 0, 0), ZK_ERR_FAIL) << "no replay left";
    ZK_LogoutPlatform();

    // The save must leave exactly one file, with a recorded time of at least 1.
    auto files = filesIn(dir);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_GE(ZK_GetRecordTimeFromFile((std::string(dir) + "/" + files[0]).c_str()), 1);
}
