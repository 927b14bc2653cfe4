// Record files: the record writer of the record engine, the stream saver
// (live streams and platform watches) and the local-file readers, all on the
// one container of libs/zentrik/record.
//
// A writer handle owns a RecordSink: frames are copied into a bounded queue
// and written by the sink's own thread, so a slow disk never stalls the
// caller's record thread. The file-name callback runs on that thread.
#include "zk_internal.h"

#include "RecordFile.h"
#include "RecordFileName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <unistd.h>

namespace zk {

using namespace zentrik::record;

namespace {

// Stops at the first NUL or at size, whichever comes first, so a field with no NUL still gives a
// bounded string.
std::string fieldText(const char *p, size_t size)
{
    size_t n = 0;
    while (n < size && p[n])
        ++n;
    return std::string(p, n);
}

} // namespace

MediaDescription describeHeader(const ZK_MediaHeader &mh)
{
    MediaDescription d;
    if (mh.hasVideo) {
        d.videoCodec = fieldText(mh.video.name, sizeof mh.video.name);
        d.width = mh.video.width;
        d.height = mh.video.height;
        d.frameRate = mh.video.frameRate;
        d.keyInterval = mh.video.keyInterval;
        int n = std::max(0, std::min(mh.video.extraLength, int(sizeof mh.video.extra)));
        d.videoExtra.assign(mh.video.extra, mh.video.extra + n);
    }
    if (mh.hasAudio) {
        d.audioCodec = fieldText(mh.audio.name, sizeof mh.audio.name);
        d.sampleRate = mh.audio.sampleRate;
        // A non-positive sample size or channel count becomes 16 bits or 1 channel respectively.
        d.sampleBits = mh.audio.sampleBits > 0 ? mh.audio.sampleBits : 16;
        d.channels = mh.audio.channels > 0 ? mh.audio.channels : 1;
    }
    return d;
}

// ---- RecordSink -----------------------------------------------------------

RecordSink::RecordSink(WriterOptions options, size_t maxQueueBytes)
    : m_options(std::move(options))
    , m_maxQueueBytes(maxQueueBytes)
{}

// The thread holds a shared_ptr to the sink, so the last reference may be dropped on the sink's
// own thread. finish then detaches rather than joining itself.
RecordSink::~RecordSink()
{
    finish();
}

// The thread starts only when the writer opened. The sink must already be owned by a shared_ptr
// for shared_from_this to work; every caller uses make_shared.
int RecordSink::start(const MediaDescription &media)
{
    int r = m_writer.open(media, m_options);
    if (r != RecordOk)
        return r;
    std::shared_ptr<RecordSink> self = shared_from_this();
    m_thread = std::thread([self] { self->run(); });
    return RecordOk;
}

// Dropped frames still return the current status, usually RecordOk. A caller therefore cannot tell
// a drop from a queued frame; lost() counts the drops.
int RecordSink::push(bool video, const char *data, size_t length, bool key, int64_t timestampMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closing || !m_thread.joinable())
        return RecordNotOpen;
    // After a failed write the frames still go to the writer (its next key
    // frame starts a new file); the caller hears of the failure meanwhile.
    const int status = m_failed ? RecordIoError : RecordOk;
    if (video && m_waitKey && !key) {
        ++m_lost;
        return status;
    }
    // Example with the 32 MiB limit: with 31.5 MiB queued, a 1 MiB frame is dropped. After a video
    // drop, video frames are skipped until the next key frame, so the file never resumes on a
    // frame that depends on missing ones.
    if (m_queuedBytes + length > m_maxQueueBytes) {
        ++m_lost; // the disk cannot keep up: drop, and resume video at a key frame
        if (video)
            m_waitKey = true;
        return status;
    }
    if (video && key)
        m_waitKey = false;
    Item item{video, key, timestampMs, std::string(data, length)};
    m_queuedBytes += length;
    m_queue.push_back(std::move(item));
    m_cv.notify_one();
    return status;
}

// The wait ends on closing or on work. It breaks only when the queue is also empty, so frames
// queued before finish are still written.
void RecordSink::run()
{
    for (;;) {
        Item item;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_cv.wait(lock, [this] { return m_closing || !m_queue.empty(); });
            if (m_queue.empty())
                break; // closing and drained
            item = std::move(m_queue.front());
            m_queue.pop_front();
            m_queuedBytes -= item.data.size();
        }
        // The write runs outside the lock, so push never waits on the disk.
        int r = m_writer.write(item.video,
                               reinterpret_cast<const uint8_t *>(item.data.data()),
                               item.data.size(),
                               item.key,
                               item.timestampMs);
        if (r == RecordIoError) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_failed = true;
        } else if (r == RecordOk) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_failed = false; // a later key frame started a new file
        }
    }
    m_writer.close();
}

// After m_closing is set, push returns RecordNotOpen. The join waits for the queue to drain, which
// can take as long as the disk needs.
void RecordSink::finish()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
        m_cv.notify_one();
    }
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id()) {
            m_thread.detach(); // from a report of our own thread: it ends after the queue
            return;
        }
        m_thread.join();
    }
    m_writer.close();
}

int64_t RecordSink::lost() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lost;
}

std::vector<std::string> RecordSink::paths() const
{
    return m_writer.paths();
}

// Truncates toward zero: 1500.9 gives 1500 and -0.7 gives 0. NaN, infinities and values beyond
// ±9.2e18 give INT64_MIN.
int64_t senderMsOf(double timestampMs)
{
    // 9.2e18 is just inside int64_t; NaN fails both comparisons.
    if (!(timestampMs >= -9.2e18 && timestampMs <= 9.2e18))
        return INT64_MIN;
    return int64_t(timestampMs);
}

namespace {

// ---- record writer handles -------------------------------------------------

std::mutex g_writersMutex; // guards g_writers
std::map<int, std::shared_ptr<RecordSink>> g_writers;

std::shared_ptr<RecordSink> findWriter(int handle)
{
    std::lock_guard<std::mutex> lock(g_writersMutex);
    auto it = g_writers.find(handle);
    return it == g_writers.end() ? nullptr : it->second;
}

// ---- stream savers -----------------------------------------------------------
// Keyed by "s<handle>" (live stream) or "c<cloud id>" (platform watch). A
// saver opens its sink at the next stream header (or at once when the
// stream's header is known), so frames are only written under a header.

struct Saver
{
    WriterOptions options;
    std::shared_ptr<RecordSink> sink;
    int stream = -1; // platform: the watch stream the saver follows
};

// A file of a saver that cannot be written: one log line and a report to the
// host, by status (live streams: ZK_STATUS_WRITE_FAILED with the stream
// handle) or platform message (cloud identifiers: ZK_PMSG_WRITE_FAILED).
void reportSaveFailure(const std::string &key, const std::string &path, const std::string &error)
{
    logf(0, "stream saving: cannot write %s: %s", path.c_str(), error.c_str());
    const std::string text = path + ": " + error;
    // For example, key "s42" reports status ZK_STATUS_WRITE_FAILED for handle 42, and key "cABC"
    // sends ZK_PMSG_WRITE_FAILED with ABC's identifier field followed by the text. A one-character
    // key is only logged.
    if (key.size() > 1 && key[0] == 's') {
        callStatus(std::atoi(key.c_str() + 1), ZK_STATUS_WRITE_FAILED, text.c_str());
    } else if (key.size() > 1 && key[0] == 'c') {
        std::string body = zkw::idField(key.substr(1)) + text;
        callPlatformMessage(ZK_PMSG_WRITE_FAILED, body.c_str(), int(body.size()));
    }
}

// The reports of a saver's writer.
void watchSaver(WriterOptions &options, const std::string &key)
{
    // The lambdas capture the key by value, because they run on the sink's thread after this call
    // has returned.
    options.onWriteFailure = [key](const std::string &path, const std::string &error) {
        reportSaveFailure(key, path, error);
    };
    options.onNote = [key](const std::string &text) {
        logf(1, "stream saving %s: %s", key.c_str(), text.c_str());
    };
}

// Whether files can be created in folder (made with its parents when
// missing); the reason in `error` when not.
bool folderTakesFiles(const std::string &folder, std::string &error)
{
    if (!makeFolders(folder)) {
        // When makeFolders fails without setting errno, the text for ENOTDIR is reported instead
        // of the text for 0.
        error = std::strerror(errno ? errno : ENOTDIR);
        return false;
    }
    // mkstemp replaces the XXXXXX and creates the file, which proves files can be created here.
    // The probe is removed at once.
    std::string probe = joinPath(folder, ".zk-probe-XXXXXX");
    const int fd = ::mkstemp(&probe[0]);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}
std::mutex g_saversMutex; // guards g_savers, g_headers
std::map<std::string, Saver> g_savers;
std::map<std::string, std::pair<int, ZK_MediaHeader>>
        g_headers; // last header per key (stream index, header)

// 32 MiB (33554432 bytes) of frame data may be queued per sink before frames are dropped.
constexpr size_t kSinkQueueBytes = 32u << 20;

// Opens a new sink under the header; returns the old one, which the caller
// finishes once g_saversMutex is released (its thread may be reporting).
std::shared_ptr<RecordSink> openSaver(Saver &s, const ZK_MediaHeader &mh)
{
    std::shared_ptr<RecordSink> old = std::move(s.sink);
    // A new sink is made even when one existed, so every call starts a new file. On failure the
    // saver keeps a null sink, and saveFrame skips it until the next header.
    s.sink = std::make_shared<RecordSink>(s.options, kSinkQueueBytes);
    if (s.sink->start(describeHeader(mh)) != RecordOk) {
        logf(0, "stream saving: cannot open a writer in %s", s.options.folder.c_str());
        s.sink.reset();
    }
    return old;
}

int startSaver(const std::string &key, const char *folder, int fileSeconds, int64_t maxBytes)
{
    if (!folder || !*folder)
        return ZK_ERR_FAIL;
    std::string error;
    if (!folderTakesFiles(folder, error)) {
        logf(0, "stream saving: cannot create files in %s: %s", folder, error.c_str());
        return ZK_ERR_FAIL;
    }
    Saver s;
    s.options.folder = folder;
    s.options.fileSeconds = fileSeconds;
    s.options.maxFileBytes = maxBytes;
    watchSaver(s.options, key);
    std::shared_ptr<RecordSink> old;
    {
        std::lock_guard<std::mutex> lock(g_saversMutex);
        // An existing saver for the key is removed and its sink finished outside the lock, before
        // the new saver is installed.
        auto it = g_savers.find(key);
        if (it != g_savers.end()) {
            old = it->second.sink;
            g_savers.erase(it);
        }
    }
    if (old)
        old->finish();
    std::lock_guard<std::mutex> lock(g_saversMutex);
    auto h = g_headers.find(key);
    // With a header already known for the key, the file opens at once and the saver follows that
    // header's stream. Otherwise stream stays -1, and frames are ignored until saveHeader binds
    // it.
    if (h != g_headers.end()) {
        s.stream = h->second.first;
        openSaver(s, h->second.second);
        // On failure the new saver is not stored, so the key is left with no saver.
        if (!s.sink)
            return ZK_ERR_FAIL;
    }
    g_savers[key] = std::move(s);
    return ZK_OK;
}

int stopSaver(const std::string &key)
{
    std::shared_ptr<RecordSink> sink;
    {
        std::lock_guard<std::mutex> lock(g_saversMutex);
        auto it = g_savers.find(key);
        if (it == g_savers.end())
            return ZK_ERR_FAIL;
        sink = it->second.sink;
        g_savers.erase(it);
    }
    if (sink)
        sink->finish();
    return ZK_OK;
}

// ---- local files ----------------------------------------------------------------
std::mutex g_filesMutex; // guards g_files
std::map<int, std::shared_ptr<RecordReader>> g_files;

std::shared_ptr<RecordReader> findFile(int handle)
{
    std::lock_guard<std::mutex> lock(g_filesMutex);
    auto it = g_files.find(handle);
    return it == g_files.end() ? nullptr : it->second;
}

// Truncates to size - 1 bytes and zero-fills the rest, so dst is always NUL-terminated; size must
// be at least 1.
void copyName(char *dst, size_t size, const std::string &src)
{
    std::memset(dst, 0, size);
    std::memcpy(dst, src.data(), std::min(size - 1, src.size()));
}

} // namespace

void saveHeader(const std::string &key, int stream, const ZK_MediaHeader &mh)
{
    std::shared_ptr<RecordSink> old;
    {
        std::lock_guard<std::mutex> lock(g_saversMutex);
        // Recorded even when no saver exists, so that a later startSaver can open at once.
        g_headers[key] = {stream, mh};
        auto it = g_savers.find(key);
        if (it == g_savers.end())
            return;
        // A saver already bound to one stream ignores headers of other streams. An unbound saver
        // (stream -1) binds to the first header it sees.
        if (it->second.stream >= 0 && it->second.stream != stream)
            return;
        it->second.stream = stream;
        old = openSaver(it->second, mh); // a new header (reconnect): a new file under it
    }
    if (old)
        old->finish();
}

void saveFrame(const std::string &key,
               int stream,
               bool video,
               const char *data,
               int length,
               bool keyFrame,
               double timestampMs)
{
    std::shared_ptr<RecordSink> sink;
    {
        std::lock_guard<std::mutex> lock(g_saversMutex);
        // The early check skips the key lookup when no stream is being saved.
        if (g_savers.empty())
            return;
        auto it = g_savers.find(key);
        // Frames must match the saver's stream. An unbound saver has stream -1, which no frame
        // carries, so nothing is written before a header.
        if (it == g_savers.end() || it->second.stream != stream)
            return;
        sink = it->second.sink;
    }
    if (sink && data && length > 0)
        sink->push(video, data, size_t(length), keyFrame, senderMsOf(timestampMs));
}

void forgetSaved(const std::string &key)
{
    std::shared_ptr<RecordSink> sink;
    {
        std::lock_guard<std::mutex> lock(g_saversMutex);
        // The header is forgotten too, so a later saver for this key waits for a fresh header.
        g_headers.erase(key);
        auto it = g_savers.find(key);
        if (it != g_savers.end()) {
            sink = it->second.sink;
            g_savers.erase(it);
        }
    }
    if (sink)
        sink->finish();
}

void stopAllRecords()
{
    // All three tables are emptied under their own locks, one lock at a time. Sinks are finished
    // only after every lock is released, because a sink's thread may be reporting.
    std::map<std::string, Saver> savers;
    std::map<int, std::shared_ptr<RecordSink>> writers;
    std::map<int, std::shared_ptr<RecordReader>> files;
    {
        std::lock_guard<std::mutex> lock(g_saversMutex);
        savers.swap(g_savers);
        g_headers.clear();
    }
    {
        std::lock_guard<std::mutex> lock(g_writersMutex);
        writers.swap(g_writers);
    }
    {
        std::lock_guard<std::mutex> lock(g_filesMutex);
        files.swap(g_files);
    }
    for (auto &s : savers)
        if (s.second.sink)
            s.second.sink->finish();
    for (auto &w : writers)
        w.second->finish();
}

} // namespace zk

using namespace zk;

extern "C" {

ZK_API int ZK_StartSaveStream(int streamHandle, const char *folder, int fileSeconds, int maxSizeMb)
{
    if (streamHandle <= 0)
        return ZK_ERR_FAIL;
    return startSaver("s" + std::to_string(streamHandle),
                      folder,
                      fileSeconds,
                      maxSizeMb > 0 ? int64_t(maxSizeMb) << 20 : 0);
}

ZK_API int ZK_StopSaveStream(int streamHandle)
{
    return stopSaver("s" + std::to_string(streamHandle));
}

ZK_API int ZK_StartSaveStreamById(const char *cloudId, const char *folder, int fileMs)
{
    if (!cloudId || !*cloudId)
        return ZK_ERR_FAIL;
    return startSaver(
            std::string("c") + cloudId, folder, fileMs > 0 ? std::max(1, fileMs / 1000) : 0, 0);
}

ZK_API int ZK_StopSaveStreamById(const char *cloudId)
{
    if (!cloudId)
        return ZK_ERR_FAIL;
    return stopSaver(std::string("c") + cloudId);
}

// The record writer of this library needs no preparation from the device
// before a recording starts; the call is kept for the callers' order of calls.
ZK_API int ZK_NotifyRecordStart(int loginHandle, int mainHasNoPort, int channel, int)
{
    logf(3, "ZK_NotifyRecordStart(%d, %d, %d)", loginHandle, mainHasNoPort, channel);
    return initialised() ? ZK_OK : ZK_ERR_NOT_INIT;
}

ZK_API int ZK_OpenRecordFile(const char *path, char *videoHeader536, char *audioHeader276)
{
    if (!path || !*path)
        return 0;
    // Returns 0 on failure, so 0 is never a valid file handle here.
    auto reader = std::make_shared<RecordReader>();
    MediaDescription d;
    int r = reader->open(path, &d);
    if (r != RecordOk) {
        logf(1, "ZK_OpenRecordFile(%s) failed (%d)", path, r);
        return 0;
    }
    const std::string note = reader->openNote();
    if (!note.empty())
        logf(1, "ZK_OpenRecordFile(%s): %s", path, note.c_str());
    if (videoHeader536) {
        ZK_VideoHeader v;
        // A zeroed header is copied out even when the file has no video, so the caller's buffer is
        // always written when given.
        std::memset(&v, 0, sizeof v);
        if (d.hasVideo()) {
            copyName(v.name, sizeof v.name, d.videoCodec);
            v.width = d.width;
            v.height = d.height;
            v.frameRate = d.frameRate;
            v.keyInterval = d.keyInterval;
            size_t n = std::min(d.videoExtra.size(), sizeof v.extra);
            std::memcpy(v.extra, d.videoExtra.data(), n);
            v.extraLength = int(n);
        }
        std::memcpy(videoHeader536, &v, sizeof v);
    }
    if (audioHeader276) {
        ZK_AudioHeader a;
        std::memset(&a, 0, sizeof a);
        if (d.hasAudio()) {
            copyName(a.name, sizeof a.name, d.audioCodec);
            a.sampleRate = d.sampleRate;
            a.sampleBits = d.sampleBits;
            a.channels = d.channels;
            // frameSamples is always reported as 1024; the file's description carries no such
            // value.
            a.frameSamples = 1024;
        }
        std::memcpy(audioHeader276, &a, sizeof a);
    }
    int h = newHandle();
    std::lock_guard<std::mutex> lock(g_filesMutex);
    g_files[h] = reader;
    return h;
}

ZK_API int ZK_ReadRecordFrame(int fileHandle,
                              int *isVideo,
                              char **data,
                              int *length,
                              int64_t *timestampMs,
                              int64_t *durationMs,
                              int *frameType)
{
    auto reader = findFile(fileHandle);
    if (!reader)
        return ZK_ERR_FAIL;
    RecordFrame f;
    int r = reader->readFrame(&f);
    // Reader errors are returned unchanged, not mapped to ZK_ERR_* codes.
    if (r != RecordOk)
        return r; // RecordEnd (-5) at the end
    if (isVideo)
        *isVideo = f.isVideo ? 1 : 0;
    if (data)
        *data = reinterpret_cast<char *>(const_cast<uint8_t *>(f.data));
    if (length)
        *length = int(f.length);
    if (timestampMs)
        *timestampMs = f.timestampMs;
    if (durationMs)
        *durationMs = f.durationMs;
    if (frameType)
        *frameType = f.frameType;
    return ZK_OK;
}

ZK_API int ZK_SeekRecordFile(int fileHandle, int seconds)
{
    auto reader = findFile(fileHandle);
    return reader ? reader->seek(seconds) : ZK_ERR_FAIL;
}

ZK_API int ZK_GetRecordFilePosition(int fileHandle)
{
    auto reader = findFile(fileHandle);
    return reader ? reader->positionSeconds() : ZK_ERR_FAIL;
}

ZK_API int ZK_CloseRecordFile(int fileHandle)
{
    std::shared_ptr<RecordReader> reader;
    {
        std::lock_guard<std::mutex> lock(g_filesMutex);
        auto it = g_files.find(fileHandle);
        if (it == g_files.end())
            return ZK_ERR_FAIL;
        reader = it->second;
        g_files.erase(it);
    }
    reader->close();
    return ZK_OK;
}

ZK_API int ZK_GetRecordTimeFromFile(const char *path)
{
    if (!path || !*path)
        return ZK_ERR_FAIL;
    return RecordReader::durationSeconds(path);
}

ZK_API int ZK_StartRecordWriter(const ZK_MediaHeader *header,
                                const char *folder,
                                int fileSeconds,
                                int,
                                int stream,
                                ZK_FileNameCallback cb,
                                void *user)
{
    if (!initialised() || !header || !folder || !*folder)
        return 0;
    int h = newHandle();
    WriterOptions o;
    o.folder = folder;
    o.fileSeconds = fileSeconds;
    o.stream = stream;
    if (cb) {
        // The name buffer is zeroed and the callback is told 255 bytes, so the last byte stays NUL
        // whatever it writes.
        o.fileName = [cb, user, h]() {
            char name[256];
            std::memset(name, 0, sizeof name);
            cb(h, name, int(sizeof name) - 1, user);
            return std::string(name);
        };
    }
    o.onWriteFailure = [h](const std::string &path, const std::string &error) {
        logf(0, "record writer %d: cannot write %s: %s", h, path.c_str(), error.c_str());
        callStatus(h, ZK_STATUS_WRITE_FAILED, (path + ": " + error).c_str());
    };
    o.onNote = [h](const std::string &text) { logf(1, "record writer %d: %s", h, text.c_str()); };
    auto sink = std::make_shared<RecordSink>(o, kSinkQueueBytes);
    int r = sink->start(describeHeader(*header));
    if (r != RecordOk) {
        logf(0, "ZK_StartRecordWriter(%s) failed (%d)", folder, r);
        return 0;
    }
    std::lock_guard<std::mutex> lock(g_writersMutex);
    g_writers[h] = sink;
    return h;
}

ZK_API int ZK_Loc_InputRecordStream(
        int writer, const char *data, int length, int isVideo, int frameType, double timestamp)
{
    if (!data || length <= 0)
        return ZK_ERR_FAIL;
    auto sink = findWriter(writer);
    if (!sink)
        return ZK_ERR_FAIL;
    // Only video frames with a nonzero frameType are marked key. Any status other than RecordOk,
    // such as a write failure or a closed sink, gives ZK_ERR_FAIL; a frame dropped for a full
    // queue still gives ZK_OK.
    return sink->push(isVideo != 0,
                      data,
                      size_t(length),
                      isVideo && frameType != 0,
                      senderMsOf(timestamp))
                           == RecordOk
                   ? ZK_OK
                   : ZK_ERR_FAIL;
}

ZK_API int ZK_StopRecordWriter(int writer)
{
    std::shared_ptr<RecordSink> sink;
    {
        std::lock_guard<std::mutex> lock(g_writersMutex);
        auto it = g_writers.find(writer);
        if (it == g_writers.end())
            return ZK_ERR_FAIL;
        sink = it->second;
        g_writers.erase(it);
    }
    // Called after the handle is removed and the lock released, so the wait for the queue to drain
    // blocks no other handle lookups.
    sink->finish();
    return ZK_OK;
}

} // extern "C"
