// Recording archives of the simulated devices: every camera and recorder
// channel has recorded its looped clip over the last `archiveDays` days, up to
// now, in a fixed hourly pattern of record types with gaps. Answers day and
// month maps, record searches, replays by time with control, and downloads.
#include "Clip.h"
#include "Sim.h"

#include "zentrik.h"
#include "zk_wire.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace devsim {

namespace {

// Record type of each minute of an hour: 'C' = nothing recorded.
// 00-19 timed, 20-24 gap, 25-34 'B', 35-39 'D', 40-44 'I', 45-49 gap, 50-59 timed.
char hourPattern(int minute)
{
    if (minute < 20)
        return 'A';
    if (minute < 25)
        return 'C';
    if (minute < 35)
        return 'B';
    if (minute < 40)
        return 'D';
    if (minute < 45)
        return 'I';
    if (minute < 50)
        return 'C';
    return 'A';
}

int64_t nowSeconds()
{
    return int64_t(std::time(nullptr));
}

// Local midnight of the day holding `t` (seconds), moved by `days`.
int64_t midnight(int64_t t, int days = 0)
{
    std::time_t tt = std::time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    // mktime normalises the day count, so day 31 plus 1 becomes the 1st of the next month, and a
    // negative count reaches back across months.
    tm.tm_mday += days;
    // A value of -1 lets mktime decide daylight saving for the target day, so the result is that
    // day's local midnight even across a change.
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm));
}

bool parseDigits(const std::string &text, size_t count, std::tm &tm)
{
    // All non-digits are dropped, so "yyyy-MM-dd HH:mm:ss" and "yyyyMMddHHmmss" read the same.
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9')
            d += c;
    // count is the least number of digits required: 14 for a full time, 8 for a day, 6 for a
    // month.
    if (d.size() < count)
        return false;
    // Missing digits become '0', so 8 digits read as the day's midnight; digits past the 14th are
    // cut off.
    d.resize(14, '0');
    auto num = [&d](size_t pos, size_t n) { return std::atoi(d.substr(pos, n).c_str()); };
    tm = std::tm{};
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(4, 2) - 1;
    // When fewer than 8 digits are required, as for a month, the day is the 1st whatever the text
    // holds.
    tm.tm_mday = count >= 8 ? num(6, 2) : 1;
    tm.tm_hour = num(8, 2);
    tm.tm_min = num(10, 2);
    tm.tm_sec = num(12, 2);
    tm.tm_isdst = -1;
    // Only the month and day ranges are checked. Out-of-range hours, minutes or seconds are left
    // to mktime to normalise.
    return tm.tm_mon >= 0 && tm.tm_mon < 12 && tm.tm_mday >= 1 && tm.tm_mday <= 31;
}

// "yyyyMMdd[HHmmss]" or with separators ("yyyy-MM-dd HH:mm:ss") -> seconds; -1 when malformed.
int64_t parseTime(const std::string &text, size_t minDigits = 14)
{
    std::tm tm;
    if (!parseDigits(text, minDigits, tm))
        return -1;
    return int64_t(std::mktime(&tm));
}

std::string formatTime(int64_t t, const char *fmt)
{
    std::time_t tt = std::time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, fmt, &tm);
    return buf;
}

int archiveDays()
{
    // At least one day, so a zero or negative setting still keeps today.
    return std::max(1, g_sim->config.archiveDays);
}

} // namespace

// Record type of the minute holding `t` for a channel (1-based); 'C' outside
// the archive (before its first day, after now).
char archiveLetter(int channel, int64_t t)
{
    int64_t now = nowSeconds();
    // With 3 archive days, the archive covers the day before yesterday, yesterday and today up to
    // now.
    if (t > now || t < midnight(now, -(archiveDays() - 1)))
        return 'C';
    std::time_t tt = std::time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // Each further channel shifts the pattern by 5 minutes, and a channel below 1 counts as 1.
    // Example: channel 2 at minute 15 reads pattern minute 20, which is a gap 'C'.
    return hourPattern((tm.tm_min + 5 * (std::max(1, channel) - 1)) % 60);
}

// Start of the recording at or after `t` (seconds), -1 when none before `limit`.
int64_t nextRecorded(int channel, int64_t t, int64_t limit)
{
    // The first test uses t itself and later ones whole minutes, so a t inside a recorded minute
    // comes back unchanged. The cost is one test per minute up to limit.
    for (int64_t m = t; m < limit; m = (m / 60 + 1) * 60)
        if (archiveLetter(channel, m) != 'C')
            return m;
    return -1;
}

std::string dayMapText(int channel, const std::string &date)
{
    // A malformed date gives an empty map.
    int64_t day = parseTime(date, 8);
    std::string map;
    if (day < 0)
        return map;
    map.reserve(1440);
    // Each letter is one real minute from midnight, so 1440 letters are produced even on a 23- or
    // 25-hour day.
    for (int m = 0; m < 1440; ++m)
        map += archiveLetter(channel, day + m * 60);
    return map;
}

// One '1'/'0' per day of the month holding `month` ("yyyyMM" or a day of it).
std::string monthMapText(int channel, const std::string &month)
{
    // Only the first six characters count, so a full date selects its month, which parses as its
    // 1st at midnight.
    int64_t first = parseTime(month.substr(0, std::min<size_t>(month.size(), 6)), 6);
    std::string days;
    if (first < 0)
        return days;
    int mon = std::atoi(formatTime(first, "%m").c_str());
    // The loop stops at the first day of another month, so a 30-day month yields 30 letters.
    for (int i = 0; i < 31; ++i) {
        int64_t day = midnight(first, i);
        if (std::atoi(formatTime(day, "%m").c_str()) != mon)
            break;
        // '1' when any minute of that day is recorded; days after now or before the archive give
        // '0'.
        days += nextRecorded(channel, day, midnight(day, 1)) >= 0 ? '1' : '0';
    }
    return days;
}

std::string dayMapXml(int channel, const std::string &date)
{
    // The date is cut to 8 characters and escaped; the map letters need no escaping.
    return "<RESPONSE_PARAM ChannelId=\"" + std::to_string(channel) + "\" Time=\""
           + escapeXml(date.substr(0, 8)) + "\" Stream=\"" + dayMapText(channel, date) + "\"/>";
}

std::string monthMapXml(int channel, const std::string &month)
{
    return "<RESPONSE_PARAM Time=\"" + escapeXml(month.substr(0, 6)) + "\" ChannelId=\""
           + std::to_string(channel) + "\" RecordData=\"" + monthMapText(channel, month) + "\"/>";
}

// Record search (1021): the runs of one record type between StartTime and
// EndTime, kRecordsPerPage a page (Page counts from 0); a page past the last
// one has no child element.
std::string recordSearchXml(int channel, const std::string &request, int bitrateKbps)
{
    constexpr int kRecordsPerPage = 8;
    XmlElement req;
    if (!parseXml(request, req) || req.tag != "REQUEST_PARAM")
        return std::string();
    int64_t start = parseTime(req.attribute("StartTime"));
    int64_t end = parseTime(req.attribute("EndTime"));
    // A negative or non-numeric Page counts as 0.
    int page = std::max(0, std::atoi(req.attribute("Page", "0").c_str()));
    if (start < 0 || end <= start)
        return std::string();
    // The span is clamped to 7 days after start, so the per-minute scan covers at most 10080
    // minutes.
    end = std::min(end, start + 7 * 86400);
    struct Run
    {
        int64_t from, to;
        char type;
    };
    std::vector<Run> runs;
    // Adjacent minutes of one type merge into one run. For channel 1, minutes 25 to 34 of an hour
    // become one 'B' run of 600 seconds.
    for (int64_t m = (start / 60) * 60; m < end; m += 60) {
        char c = archiveLetter(channel, m);
        if (c == 'C')
            continue;
        if (!runs.empty() && runs.back().to == m && runs.back().type == c)
            runs.back().to = m + 60;
        else
            runs.push_back({m, m + 60, c});
    }
    XmlElement root;
    root.tag = "RESPONSE_PARAM";
    // FileCount counts every run, not just this page.
    root.setAttribute("FileCount", std::to_string(runs.size()));
    // Page 1 lists runs 8 to 15. A page past the end lists nothing but keeps FileCount.
    for (size_t i = size_t(page) * kRecordsPerPage;
         i < runs.size() && i < size_t(page + 1) * kRecordsPerPage;
         ++i) {
        const Run &r = runs[i];
        // A run that reaches into the current minute ends at now.
        int64_t to = std::min(r.to, nowSeconds());
        XmlElement f;
        f.tag = "File";
        f.setAttribute("FilePath",
                       "/mnt/record/" + formatTime(r.from, "%Y%m%d") + "/"
                               + formatTime(r.from, "%H%M%S") + "-" + formatTime(to, "%H%M%S") + "-"
                               + std::string(1, r.type) + ".mp4");
        // kbps times 125 is bytes per second (1000/8). At 2048 kbps, a 600-second run gives
        // 153600000 bytes.
        f.setAttribute("FileLength", std::to_string((to - r.from) * int64_t(bitrateKbps) * 125));
        f.setAttribute("FileDuration", std::to_string(to - r.from));
        root.children.push_back(f);
    }
    return writeXml(root);
}

namespace {

// Stands for one of the device's archive slots. The destructor returns the slot only when taken is
// set, so every return after taking it gives it back.
struct MediaSlot
{
    std::shared_ptr<Device> d;
    bool taken = false;
    ~MediaSlot()
    {
        if (!taken)
            return;
        std::lock_guard<std::mutex> lock(d->m);
        --d->activeArchive;
    }
};

// Sends the archive from `t` (ms) on, paced (replay) or at full speed
// (download), until `endMs`, the end of the archive, a stop or a lost
// connection. Replays read control messages between frames.
} // namespace

class ArchiveSender
{
public:
    ArchiveSender(std::shared_ptr<Device> d,
                  ArchiveOutput out,
                  ArchiveControl control,
                  int channel,
                  bool paced)
        : m_d(std::move(d))
        , m_out(std::move(out))
        , m_controlIn(std::move(control))
        , m_channel(channel)
        , m_paced(paced)
    {
        // The clip follows the device's main-stream settings. The name is drawn only when the
        // configuration asks for it. Without audio, m_audio is null and only video goes out.
        m_video = videoClip(m_d->cfg.codec,
                            m_d->cfg.mainWidth,
                            m_d->cfg.mainHeight,
                            m_d->cfg.fps,
                            m_d->cfg.keyInterval,
                            g_sim->config.clipSeconds,
                            g_sim->config.drawName ? m_d->cfg.name : std::string());
        m_audio = m_d->cfg.audio ? audioClip(m_d->cfg.audioCodec, g_sim->config.clipSeconds)
                                 : nullptr;
    }

    // 0 reached endMs, -16 the archive ended first, 1 stopped or lost.
    int run(int64_t startMs, int64_t endMs)
    {
        // A missing video clip ends the run as stopped.
        if (!m_video)
            return 1;
        m_start = startMs;
        jump(startMs);
        // At 25 fps a step is 40 ms. Stream time advances by int(stepMs), so at 30 fps it moves 33
        // ms per frame.
        const double stepMs = 1000.0 / std::max(1, m_video->fps);
        const double audioStepMs
                = m_audio ? 1000.0 * m_audio->frameSamples / m_audio->sampleRate : 0;
        auto due = std::chrono::steady_clock::now();
        uint32_t seq = 0;
        while (!g_sim->quit.load()) {
            if (m_paced) {
                int waitMs = 0;
                // While paused, controls are polled every 200 ms. Otherwise the wait lasts until
                // the next frame is due, or 0 when late.
                if (m_paused && !m_step)
                    waitMs = 200;
                else
                    waitMs = int(
                            std::max<int64_t>(0,
                                              std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      due - std::chrono::steady_clock::now())
                                                      .count()));
                int code = 0, param = 0;
                std::string text;
                // A negative result ends the run. A positive one carries a control, after which
                // the loop recomputes the wait before sending anything.
                int r = m_controlIn(waitMs, code, param, text);
                if (r < 0)
                    return 1;
                if (r > 0) {
                    if (!control(code, param, text))
                        return 1;
                    continue;
                }
                if (m_paused && !m_step)
                    continue;
                if (stalled()) {
                    // Held like a live stream: connected, answering controls, sending nothing.
                    due = std::chrono::steady_clock::now()
                          + std::chrono::milliseconds(int64_t(stepMs));
                    continue;
                }
            }
            // Skip gaps: the next recorded minute.
            if (archiveLetter(m_channel, m_t / 1000) == 'C') {
                // The search limit lies just past endMs. A next recording at or after endMs ends
                // the run instead of jumping.
                int64_t next = nextRecorded(m_channel, m_t / 1000, endMs / 1000 + 1);
                if (next < 0 || next * 1000 >= endMs)
                    return finish(endMs);
                jump(next * 1000);
            }
            if (m_t >= endMs)
                return finish(endMs);
            // The clip loops: the frame index is taken modulo its length.
            const Packet &pkt = m_video->frames[m_vi % m_video->frames.size()];
            if (!sendFrame(false, pkt, double(m_t), seq++))
                return 1;
            ++m_vi;
            // Audio goes out only at normal speed. Each audio frame stamped at or before the video
            // frame's time is sent right after it.
            if (m_audio && m_speed == 0) {
                while (m_audioT <= double(m_t)) {
                    const Packet &a = m_audio->frames[m_ai++ % m_audio->frames.size()];
                    if (!sendFrame(true, a, m_audioT, seq++))
                        return 1;
                    m_audioT += audioStepMs;
                }
            }
            m_t += int64_t(stepMs);
            // A step sends exactly one frame and then pauses again.
            if (m_step) {
                m_step = false;
                m_paused = true;
            }
            // Speeds 2 to 32 play that many times faster, -2 to -32 that many times slower. With
            // 40 ms steps, speed 4 makes the next frame due in 10 ms, and speed -4 in 160 ms.
            double factor = m_speed > 0 ? m_speed : (m_speed < 0 ? 1.0 / -m_speed : 1.0);
            due += std::chrono::microseconds(int64_t(stepMs * 1000 / factor));
            auto now = std::chrono::steady_clock::now();
            if (due < now - std::chrono::milliseconds(500))
                due = now; // fell behind (a pause): do not burst
            // Each frame publishes the pause state, speed and stream time on the device.
            report();
        }
        return 1;
    }

private:
    bool stalled() const
    {
        std::lock_guard<std::mutex> lock(m_d->m);
        return m_d->faults.stall;
    }

    void jump(int64_t t)
    {
        m_t = t;
        m_vi = 0; // the clip starts with a key frame
        m_audioT = double(t);
    }

    // A replay simply ends; a download whose span reaches past the archive
    // says so.
    int finish(int64_t endMs)
    {
        return !m_paced && endMs / 1000 > nowSeconds() ? zkw::FailEndReached : 0;
    }

    bool sendFrame(bool audio, const Packet &pkt, double ts, uint32_t seq)
    {
        return m_out(audio, pkt, ts, seq);
    }

    bool control(int code, int param, const std::string &text)
    {
        switch (code) {
        case zkw::ReplayResume:
            m_paused = false;
            m_speed = 0;
            break;
        case zkw::ReplayPause:
            m_paused = true;
            break;
        case zkw::ReplayFast:
            // Any value outside 2 to 32 falls back to normal speed, as outside -32 to -2 below.
            m_speed = (param >= 2 && param <= 32) ? param : 0;
            break;
        case zkw::ReplaySlow:
            m_speed = (param <= -2 && param >= -32) ? param : 0;
            break;
        case zkw::ReplaySeek: {
            // A text of 14 or more characters is tried as an absolute time. Failing that, the
            // text, or param when the text is empty, counts seconds from the replay's start, with
            // negatives clamped to 0.
            int64_t t = text.size() >= 14 ? parseTime(text) * 1000 : -1;
            if (t < 0) {
                int seconds = text.empty() ? param : std::atoi(text.c_str());
                t = m_start + int64_t(std::max(0, seconds)) * 1000;
            }
            // A jump may land in a gap; the gap skip in run moves on to the next recording.
            jump(t);
            break;
        }
        case zkw::ReplayStep:
            m_step = true;
            break;
        case zkw::ReplayStop:
            // Stop ends the run with 1, the same as a lost connection.
            return false;
        default:
            break;
        }
        // Every control, even an unknown one, refreshes the published state.
        report();
        return true;
    }

    void report()
    {
        std::string state = std::string("state=") + (m_paused ? "paused" : "playing")
                            + " speed=" + std::to_string(m_speed)
                            + " time=" + formatTime(m_t / 1000, "%Y%m%d%H%M%S");
        std::lock_guard<std::mutex> lock(m_d->m);
        m_d->replayState = state;
    }

    std::shared_ptr<Device> m_d;
    ArchiveOutput m_out;
    ArchiveControl m_controlIn;
    int m_channel;
    bool m_paced;
    std::shared_ptr<const VideoClip> m_video;
    std::shared_ptr<const AudioClip> m_audio;
    int64_t m_start = 0, m_t = 0;
    double m_audioT = 0;
    uint64_t m_vi = 0, m_ai = 0;
    bool m_paused = false, m_step = false;
    int m_speed = 0;
};

namespace {

// Validates a replay request and takes a slot: 0 and the start (ms), or the
// failure byte.
int openReplay(const std::shared_ptr<Device> &d,
               int channel,
               const std::string &time,
               MediaSlot &slot,
               int64_t &startMs)
{
    {
        std::lock_guard<std::mutex> lock(d->m);
        // Only a recorder has several channels; any other kind accepts only channel 1.
        int channels = d->cfg.kind == KindNvr ? d->cfg.channels : 1;
        if (channel > channels)
            return zkw::FailGeneric;
        // The count is checked and raised under the device lock, so two requests cannot both take
        // the last slot.
        if (d->activeArchive >= d->maxArchive)
            return zkw::FailTooMany;
        ++d->activeArchive;
        slot.taken = true;
    }
    int64_t t = parseTime(time);
    // The search for a recording reaches only to the end of the requested day.
    int64_t from = t < 0 ? -1 : nextRecorded(channel, t, midnight(t, 1));
    if (from < 0)
        return zkw::FailGeneric; // nothing recorded from there to the day's end
    // A time inside a recording starts there; a time in a gap starts at the next recording.
    startMs = std::max(t, from) * 1000;
    return 0;
}

} // namespace

int runCloudReplay(std::shared_ptr<Device> d,
                   int channel,
                   const std::string &time,
                   ArchiveOutput out,
                   ArchiveControl control,
                   const std::function<void(int result)> &started)
{
    // The slot is declared before the sender, so the count drops only after sending has ended.
    MediaSlot slot{d};
    int64_t startMs = 0;
    int result = openReplay(d, channel, time, slot, startMs);
    // started learns the result before any frame is sent, failures included.
    started(result);
    if (result != 0)
        return result;
    ArchiveSender sender(d, std::move(out), std::move(control), channel, true);
    // A cloud replay is paced and runs up to one second past now.
    return sender.run(startMs, (nowSeconds() + 1) * 1000);
}

void serveArchive(std::shared_ptr<Device> d, int fd, int type, const zkw::Kv &kv)
{
    // A channel below 1, or one that does not parse, reads as 1.
    int channel = std::max(1, std::atoi(zkw::kvGet(kv, "channel", "1").c_str()));
    MediaSlot slot{d};
    int result = 0;
    int64_t startMs = 0, endMs = 0;
    {
        std::lock_guard<std::mutex> lock(d->m);
        int channels = d->cfg.kind == KindNvr ? d->cfg.channels : 1;
        // A forced wrong-password fault, or any mismatch of user or password, gives result 31.
        // This is checked before the channel and the slot.
        if (d->faults.wrongPassword || zkw::kvGet(kv, "user") != d->cfg.user
            || zkw::kvGet(kv, "password") != d->cfg.password)
            result = 31;
        else if (channel > channels)
            result = zkw::FailGeneric;
        else if (d->activeArchive >= d->maxArchive)
            result = zkw::FailTooMany;
        else {
            ++d->activeArchive;
            slot.taken = true;
        }
    }
    // A replay starts at the given time, or at the next recording that day, and plays up to now.
    // Any other type is a download between start and end.
    if (result == 0 && type == zkw::ReplayOpen) {
        int64_t t = parseTime(zkw::kvGet(kv, "time"));
        int64_t from = t < 0 ? -1 : nextRecorded(channel, t, midnight(t, 1));
        if (from < 0)
            result = zkw::FailGeneric; // nothing recorded from there to the day's end
        startMs = std::max(t, from) * 1000;
        endMs = (nowSeconds() + 1) * 1000;
    } else if (result == 0) {
        int64_t s = parseTime(zkw::kvGet(kv, "start")), e = parseTime(zkw::kvGet(kv, "end"));
        if (s < 0 || e <= s)
            result = zkw::FailGeneric;
        else if (nextRecorded(channel, s, e) < 0)
            result = zkw::FailNoVideo;
        startMs = std::max(s, nextRecorded(channel, s, e)) * 1000;
        // A download spans at most one day from start, so a request for 48 hours sends 24.
        endMs = std::min(e, s + 86400) * 1000;
    }
    // A failure sends only a stream header carrying the result, with no media header.
    if (result != 0) {
        zkw::sendMsg(fd, zkw::makeHeader(zkw::StreamHeader, result));
        return;
    }
    // Success sends result 0 together with the media header of stream 0, before any frame.
    if (!zkw::sendMsg(fd, zkw::makeHeader(zkw::StreamHeader, 0), mediaHeader(d->cfg, 0)))
        return;
    // Listed while it plays, so that one channel's replay can be broken off.
    struct ReplaySocket
    {
        std::shared_ptr<Device> d;
        int channel, fd;
        ~ReplaySocket()
        {
            if (fd < 0)
                return;
            std::lock_guard<std::mutex> lock(d->m);
            d->replaySockets[channel].erase(fd);
        }
    } listed{d, channel, type == zkw::ReplayOpen ? fd : -1};
    if (listed.fd >= 0) {
        std::lock_guard<std::mutex> lock(d->m);
        d->replaySockets[channel].insert(fd);
    }
    ArchiveOutput out = [fd](bool audio, const Packet &pkt, double ts, uint32_t seq) {
        // Each frame body is the 8 raw bytes of the double timestamp, as held in memory, followed
        // by the packet data.
        std::string body(reinterpret_cast<const char *>(&ts), 8);
        body += pkt.data;
        return zkw::sendMsg(
                fd,
                zkw::makeHeader(
                        zkw::Frame, audio ? 0 : (pkt.key ? 1 : 0), int(seq), 0, 0, audio ? 1 : 0),
                body);
    };
    ArchiveControl control = [fd](int timeoutMs, int &code, int &param, std::string &text) {
        zkw::Header h;
        int r = zkw::recvMsgWithin(fd, timeoutMs, h, text);
        if (r <= 0)
            return r;
        if (h.type != zkw::ReplayControl)
            return 0;
        code = h.arg;
        param = h.arg2;
        return 1;
    };
    ArchiveSender sender(d, out, control, channel, type == zkw::ReplayOpen);
    int end = sender.run(startMs, endMs);
    // A stop or a lost connection (1) sends no end message; 0 and FailEndReached do.
    if (end <= 0)
        zkw::sendMsg(fd, zkw::makeHeader(zkw::StreamEnd, end));
    if (end <= 0 && type == zkw::ReplayOpen) {
        // Wait for the client to close, so the end is read before the loss.
        zkw::waitReadable(fd, 2000);
    }
}

} // namespace devsim
