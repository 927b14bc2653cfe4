// Device recordings: day and month maps, replay by time with control, and
// downloads into record files. Replays and downloads each run on their own
// media connection and thread, bound to the log-in that started them
// (ZK_Logout stops them first).
#include "zk_internal.h"
#include "zk_reader.h"

#include <ctime>
#include <map>

namespace zk {

using namespace zentrik::record;

namespace {

// "yyyyMMddHHmmss" (local time) -> ms since the epoch; -1 when malformed.
int64_t parseTime(const std::string &t)
{
    // Only the first 14 characters are checked and read, so anything after the digits is ignored.
    if (t.size() < 14)
        return -1;
    for (size_t i = 0; i < 14; ++i)
        if (t[i] < '0' || t[i] > '9')
            return -1;
    // Each field is cut out by position and converted with atoi; the digit check above means atoi
    // never sees a sign or a space.
    auto num = [&t](size_t pos, size_t n) { return std::atoi(t.substr(pos, n).c_str()); };
    std::tm tm{};
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(4, 2) - 1;
    tm.tm_mday = num(6, 2);
    tm.tm_hour = num(8, 2);
    tm.tm_min = num(10, 2);
    tm.tm_sec = num(12, 2);
    // A value of -1 lets mktime decide daylight saving from the local zone. mktime also normalises
    // fields that are out of range, so a month field of 13 rolls into January of the next year
    // instead of failing.
    tm.tm_isdst = -1;
    std::time_t s = std::mktime(&tm);
    // mktime also returns -1 on error, so any negative time_t is reported as malformed; seconds
    // are scaled to milliseconds.
    return s < 0 ? -1 : int64_t(s) * 1000;
}

// Shared base of Replay and Download. It holds the log-in handle and credentials that startJob
// copies in, owns one media connection that the destructor closes, and lets API threads push
// control messages onto that connection while run() reads from it.
class MediaJob : public Worker
{
public:
    int login = 0;
    int channel = 0; // 1-based, as the callers pass it
    std::string host, user, password;
    ~MediaJob() override { closeFd(); }

    // Nothing is sent when no connection is set (fd below zero); ZK_ControlReplay turns that false
    // into ZK_ERR_NOT_CONNECTED.
    bool sendControl(int code, int param, const std::string &text)
    {
        std::lock_guard<std::mutex> lock(m_fdMutex);
        int f = fd();
        return f >= 0 && zkw::sendMsg(f, zkw::makeHeader(zkw::ReplayControl, code, param), text);
    }

protected:
    // Connects and opens; the header's result in `result`. False when no
    // answer came (connection failed or lost).
    bool open(uint16_t type, const zkw::Kv &kv, int &result, std::string &header)
    {
        // Port 554 goes through devicePort. The connect is given 3000 ms, and the first reply is
        // given 5000 ms below.
        int f = zkw::connectTo(host, devicePort(554), 3000);
        if (f < 0)
            return false;
        // The fd is stored before the request goes out, so the destructor closes it even when open
        // returns false.
        setFd(f);
        zkw::Header h;
        // Any reply other than StreamHeader counts as no answer, and `result` is then left
        // untouched.
        if (!zkw::sendMsg(f, zkw::makeHeader(type), zkw::kvEncode(kv))
            || zkw::waitReadable(f, 5000) != 1 || !zkw::recvMsg(f, h, header)
            || h.type != zkw::StreamHeader)
            return false;
        // The header's arg is the device's verdict: 0 means accepted and a negative value is a
        // failure byte. Callers map any other value to FailGeneric.
        result = h.arg;
        return true;
    }
};

// Streams one channel's recording from `time` onward. It hands the media header and then each
// frame to the replay callback until StreamEnd, a stop or a lost connection.
class Replay : public MediaJob
{
public:
    // "yyyyMMddHHmmss", already validated by ZK_StartReplay.
    std::string time;

protected:
    void run() override
    {
        zkw::Kv kv{{"user", user},
                   {"password", password},
                   {"channel", std::to_string(channel)},
                   {"time", time}};
        // A log-in runs one replay per channel: its messages name the channel.
        const std::string named = "<RESPONSE_PARAM ChannelId=\"" + std::to_string(channel) + "\"/>";
        int result = 0;
        std::string body;
        // `result` and `body` mean something only when `answered` is true.
        bool answered = open(zkw::ReplayOpen, kv, result, body);
        // Checked after the blocking open, so a job that was stopped in the meantime (by ZK_Logout
        // or by a newer replay on the same channel) makes no callbacks.
        if (stopping())
            return;
        ZK_MediaHeader header;
        // Each of these three cases sends a single MsgReplayStatus with a failure code and ends
        // the job before any header reaches the replay callback.
        if (!answered || result != 0 || !readMediaHeader(body, header)) {
            // A refusal that is not a failure byte (31: credentials) reads as a plain failure.
            callMessage(login,
                        zkw::messageType(zkw::MsgReplayStatus,
                                         answered && result < 0 ? result : zkw::FailGeneric),
                        named.c_str());
            return;
        }
        // Success is announced with no failure code, and this happens before any data is sent.
        callMessage(login, zkw::messageType(zkw::MsgReplayStatus), named.c_str());
        ZK_FrameInfo fi{};
        // The callback gets a 0-based stream index, so channel 1 becomes stream 0.
        fi.stream = channel - 1;
        // The header is stamped with the local clock; frames later take their timestamps from
        // clock.check.
        fi.timestamp = nowMs();
        if (stopping())
            return;
        callReplay(login,
                   ZK_DATA_REPLAY_HEADER,
                   reinterpret_cast<const char *>(&header),
                   int(sizeof header),
                   &fi);
        WireClock clock("replay of channel " + std::to_string(channel));
        // If the loop ends by a read error or a stop instead of StreamEnd, the end message carries
        // FailGeneric.
        int ended = zkw::FailGeneric;
        int f = fd();
        zkw::Header h;
        while (!stopping()) {
            // Each round waits at most 500 ms, which bounds how long a stop takes to be seen. A
            // negative result ends the loop as a lost connection.
            int r = zkw::recvMsgWithin(f, 500, h, body);
            if (r < 0)
                break;
            if (r == 0)
                continue; // paused
            // The device's end code in arg is reported unchanged.
            if (h.type == zkw::StreamEnd) {
                ended = h.arg;
                break;
            }
            FrameRecord frame;
            // A message that does not decode as a frame is skipped and does not end the replay.
            if (!readFrame(h, body, frame))
                continue;
            fi.frameType = frame.frameType;
            fi.timestamp = clock.check(frame.timestampMs);
            fi.sequence = frame.sequence;
            // Checked again right before the callback, so no data reaches the application after a
            // stop.
            if (stopping())
                return;
            callReplay(login,
                       frame.audio ? ZK_DATA_AUDIO : ZK_DATA_VIDEO,
                       frame.data,
                       frame.length,
                       &fi);
        }
        // A stopped replay ends without a message; otherwise the end code is sent once.
        if (!stopping())
            callMessage(login, zkw::messageType(zkw::MsgReplayEnded, ended), named.c_str());
        // Releases the media connection as soon as streaming ends, instead of waiting for the last
        // shared_ptr to go.
        closeFd();
    }
};

// Saves the span start..end of one channel into the record file at `target` and reports progress
// as DownloadPos values.
class Download : public MediaJob
{
public:
    // start and end use "yyyyMMddHHmmss"; the last '/' in target splits the folder from the file
    // name.
    std::string start, end, target;

protected:
    void run() override
    {
        int failure = transfer();
        if (stopping())
            return;
        // Only here is position 100 sent, because transfer caps its own positions at 99; a 100
        // therefore always means the transfer completed.
        if (failure == 0) {
            callStatus(login, ZK_STATUS_DOWNLOAD_POS, "<RESPONSE_PARAM DownloadPos=\"100\"/>");
            if (!stopping())
                callMessage(login, zkw::messageType(zkw::MsgDownloadEnd), "");
        } else {
            // A failure goes out as MsgDownloadReply carrying the failure byte, with no final
            // position.
            callMessage(login, zkw::messageType(zkw::MsgDownloadReply, failure), "");
        }
    }

private:
    // 0 complete, else the failure byte to report. The file holds whatever
    // arrived, also after a failure or a stop.
    int transfer()
    {
        // The end must be strictly later than the start, and target needs a '/' with a non-empty
        // name after it. "name" (no slash) and "/tmp/" (nothing after the slash) are both refused.
        int64_t startMs = parseTime(start), endMs = parseTime(end);
        size_t slash = target.rfind('/');
        if (startMs < 0 || endMs <= startMs || slash == std::string::npos
            || slash + 1 >= target.size()) {
            logf(0,
                 "download: bad span %s..%s or target %s",
                 start.c_str(),
                 end.c_str(),
                 target.c_str());
            return zkw::FailGeneric;
        }
        zkw::Kv kv{{"user", user},
                   {"password", password},
                   {"channel", std::to_string(channel)},
                   {"start", start},
                   {"end", end}};
        int result = 0;
        std::string body;
        if (!open(zkw::DownloadOpen, kv, result, body))
            return zkw::FailGeneric;
        // A negative device result is passed on as the failure byte; a positive one becomes
        // FailGeneric.
        if (result != 0)
            return result < 0 ? result : zkw::FailGeneric;
        ZK_MediaHeader header;
        if (!readMediaHeader(body, header))
            return zkw::FailGeneric;
        WriterOptions o;
        o.folder = target.substr(0, slash);
        std::string name = target.substr(slash + 1);
        // The writer gets a callable that always returns this fixed name; it holds its own copy of
        // `name`.
        o.fileName = [name] { return name; };
        RecordWriter writer;
        // If the file cannot be opened, the job fails before any frame is read, even though the
        // device connection is already open.
        if (writer.open(describeHeader(header), o) != RecordOk) {
            logf(0, "download: cannot write into %s", o.folder.c_str());
            return zkw::FailGeneric;
        }
        WireClock clock("download of channel " + std::to_string(channel));
        int failure = zkw::FailGeneric;
        int lastPos = -1;
        int f = fd();
        zkw::Header h;
        while (!stopping()) {
            int r = zkw::recvMsgWithin(f, 500, h, body);
            if (r < 0)
                break;
            if (r == 0)
                continue;
            if (h.type == zkw::StreamEnd) {
                failure = h.arg;
                break;
            }
            FrameRecord frame;
            if (!readFrame(h, body, frame))
                continue;
            // The same checked timestamp feeds both the file and the progress figure.
            const int64_t ts = int64_t(clock.check(frame.timestampMs));
            // The first flag is true for video; the fourth is true only for video frames whose
            // frameType is non-zero.
            if (writer.write(!frame.audio,
                             reinterpret_cast<const uint8_t *>(frame.data),
                             size_t(frame.length),
                             !frame.audio && frame.frameType != 0,
                             ts)
                == RecordIoError) {
                // Only RecordIoError aborts the loop. `failure` then stays FailGeneric and the
                // bytes already written remain in the file.
                logf(0, "download: writing %s failed", target.c_str());
                break;
            }
            // ts is clipped to endMs and the elapsed time to at least 0. For a 60000 ms span, a
            // frame 15000 ms in gives 25. A frame at or past the end gives 100, which the next
            // line caps at 99.
            const int64_t doneMs = std::max<int64_t>(0, std::min(ts, endMs) - startMs);
            // endMs - startMs is positive because of the check at the top.
            int pos = int(std::min<int64_t>(99, doneMs * 100 / (endMs - startMs)));
            // Only rising positions are reported, so repeated or out-of-order timestamps add no
            // callbacks.
            if (pos > lastPos && !stopping()) {
                lastPos = pos;
                callStatus(
                        login,
                        ZK_STATUS_DOWNLOAD_POS,
                        ("<RESPONSE_PARAM DownloadPos=\"" + std::to_string(pos) + "\"/>").c_str());
            }
        }
        // Reached on StreamEnd, on a read error, on a stop and on a write failure, so the partial
        // file is always closed.
        writer.close();
        closeFd();
        return failure;
    }
};

// Jobs by log-in handle, then by "r<channel>" / "d<channel>".
std::mutex g_jobsMutex; // guards g_jobs
// The inner key is "r" or "d" plus the channel, so each log-in has at most one replay and one
// download per channel. A job that finishes stays here until it is taken or replaced.
std::map<int, std::map<std::string, std::shared_ptr<MediaJob>>> g_jobs;

// Removes the entry under the lock and hands the job back so the caller can stop it outside the
// lock. An emptied inner map is left in place.
std::shared_ptr<MediaJob> takeJob(int login, const std::string &key)
{
    std::lock_guard<std::mutex> lock(g_jobsMutex);
    auto it = g_jobs.find(login);
    if (it == g_jobs.end())
        return nullptr;
    auto j = it->second.find(key);
    if (j == it->second.end())
        return nullptr;
    auto job = j->second;
    it->second.erase(j);
    return job;
}

// Like takeJob but leaves the entry registered; ZK_ControlReplay uses it.
std::shared_ptr<MediaJob> findJob(int login, const std::string &key)
{
    std::lock_guard<std::mutex> lock(g_jobsMutex);
    auto it = g_jobs.find(login);
    if (it == g_jobs.end())
        return nullptr;
    auto j = it->second.find(key);
    return j == it->second.end() ? nullptr : j->second;
}

// Fills the job with the session's address and credentials, stops any job on the same key,
// registers the new one and starts its thread. Fails without starting anything when the log-in
// handle is unknown.
int startJob(int login, const std::string &key, const std::shared_ptr<MediaJob> &job)
{
    if (!initialised())
        return ZK_ERR_NOT_INIT;
    SessionInfo info;
    if (!sessionInfo(login, info))
        return ZK_ERR_FAIL;
    job->login = login;
    job->host = info.address;
    job->user = info.user;
    job->password = info.password;
    // The old job is stopped outside g_jobsMutex because takeJob has already released it.
    if (auto old = takeJob(login, key))
        old->stop();
    {
        std::lock_guard<std::mutex> lock(g_jobsMutex);
        g_jobs[login][key] = job;
    }
    // The job is registered before its thread starts, so control and stop calls can find it at
    // once.
    Worker::start(job);
    return ZK_OK;
}

// A job whose thread has already ended is still registered, so stopping it still returns ZK_OK.
int stopJob(int login, const std::string &key)
{
    auto job = takeJob(login, key);
    if (!job)
        return ZK_ERR_FAIL;
    job->stop();
    return ZK_OK;
}

int query(int login, int op, int command, int channel, const char *date)
{
    // Only emptiness of date is checked; its text goes to the device unchanged.
    if (!date || !*date || channel < 0)
        return ZK_ERR_FAIL;
    zkw::Kv kv{{"channel", std::to_string(channel)}, {"date", date}};
    return sendRequest(login, op, command, zkw::kvEncode(kv));
}

} // namespace

// Detaches the log-in's jobs under the lock and stops them outside it, then stops the log-in's
// transfers.
void stopJobsOf(int loginHandle)
{
    std::map<std::string, std::shared_ptr<MediaJob>> jobs;
    {
        std::lock_guard<std::mutex> lock(g_jobsMutex);
        auto it = g_jobs.find(loginHandle);
        if (it != g_jobs.end()) {
            jobs.swap(it->second);
            g_jobs.erase(it);
        }
    }
    for (auto &j : jobs)
        j.second->stop();
    stopTransfersOf(loginHandle);
}

void stopAllJobs()
{
    // Swapping the whole map out empties g_jobs in one step under the lock; the stops happen after
    // the lock is released.
    std::map<int, std::map<std::string, std::shared_ptr<MediaJob>>> all;
    {
        std::lock_guard<std::mutex> lock(g_jobsMutex);
        all.swap(g_jobs);
    }
    for (auto &l : all)
        for (auto &j : l.second)
            j.second->stop();
    stopAllTransfers();
}

} // namespace zk

using namespace zk;

extern "C" {

ZK_API int ZK_StartReplay(int loginHandle, int channel, const char *time)
{
    // A bad time fails synchronously here. Channel 0 passes, because only negative channels are
    // refused.
    if (!time || parseTime(time) < 0 || channel < 0)
        return ZK_ERR_FAIL;
    auto r = std::make_shared<Replay>();
    r->channel = channel;
    r->time = time;
    return startJob(loginHandle, "r" + std::to_string(channel), r);
}

ZK_API int ZK_ControlReplay(int loginHandle, int channel, int code, int param, const char *text)
{
    std::string key = "r" + std::to_string(channel);
    // Stop removes and stops the job locally; no control message goes to the device.
    if (code == zkw::ReplayStop)
        return stopJob(loginHandle, key);
    auto job = findJob(loginHandle, key);
    if (!job)
        return ZK_ERR_FAIL;
    // The range check comes after the lookup, so an unknown job and a bad code both return
    // ZK_ERR_FAIL.
    if (code < zkw::ReplayResume || code > zkw::ReplayStep)
        return ZK_ERR_FAIL;
    return job->sendControl(code, param, text ? text : "") ? ZK_OK : ZK_ERR_NOT_CONNECTED;
}

ZK_API int ZK_QueryRecordDay(int loginHandle, int channel, const char *date)
{
    return query(loginHandle, zkw::OpRecordDay, zkw::MsgRecordDay, channel, date);
}

ZK_API int ZK_QueryRecordMonth(int loginHandle, int channel, const char *month)
{
    return query(loginHandle, zkw::OpRecordMonth, zkw::MsgRecordMonth, channel, month);
}

// Addressed by cloud id through platformRequest instead of a log-in; only the date is checked
// here.
ZK_API int ZK_QueryRecordDayById(const char *cloudId, const char *date)
{
    if (!date || !*date)
        return ZK_ERR_FAIL;
    return platformRequest(cloudId, ZK_PMSG_DAY_MAP, zkw::OpRecordDay, date);
}

ZK_API int ZK_QueryRecordMonthById(const char *cloudId, const char *month)
{
    if (!month || !*month)
        return ZK_ERR_FAIL;
    return platformRequest(cloudId, ZK_PMSG_MONTH_MAP, zkw::OpRecordMonth, month);
}

ZK_API int ZK_StartDownload(
        int loginHandle, int channel, const char *start, const char *end, const char *target)
{
    // start and end are only checked for null here. A malformed span fails later in transfer and
    // is reported through MsgDownloadReply, not through this return value.
    if (!start || !end || !target || !*target || channel < 0)
        return ZK_ERR_FAIL;
    auto d = std::make_shared<Download>();
    d->channel = channel;
    d->start = start;
    d->end = end;
    d->target = target;
    return startJob(loginHandle, "d" + std::to_string(channel), d);
}

ZK_API int ZK_StopDownload(int loginHandle, int channel)
{
    // Stopping keeps whatever the file already holds.
    return stopJob(loginHandle, "d" + std::to_string(channel));
}

} // extern "C"
