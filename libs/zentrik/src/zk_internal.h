// Private parts of libzentrik shared by its source files.
#pragma once

#include "zentrik.h"
#include "zk_reader.h"
#include "zk_wire.h"

#include "RecordFile.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zk {

// Registered callbacks; a copy is taken under the mutex before each call.
struct Callbacks
{
    ZK_StatusCallback status = nullptr;
    void *statusUser = nullptr;
    ZK_MessageCallback message = nullptr;
    void *messageUser = nullptr;
    ZK_PlatformMessageCallback platformMessage = nullptr;
    ZK_PlatformDataCallback platformData = nullptr;
    ZK_StreamDataCallback replay = nullptr;
    void *replayUser = nullptr;
};

// Calls a registered callback (if any). A Set*Callback call waits for the
// calls of its slot that are under way, so after it returns the old callback
// runs no more (unless it is called from inside a callback on that thread).
void callStatus(int handle, int code, const char *text);
void callMessage(int handle, int type, const char *text);
void callPlatformMessage(int code, const char *data, int length);
void callPlatformData(const char *id, int type, const char *data, int length, ZK_FrameInfo *fi);
void callReplay(int handle, int type, const char *data, int length, ZK_FrameInfo *fi);
bool initialised();
int newHandle();

// Logs through the host's log callback (never prints).
void logf(int level, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int notSupported(const char *function);

// The library's settings (ZK_SetOption). Start values come from the
// ZENTRIK_* environment variables, read once by the first ZK_Init (or the
// first ZK_SetOption, whichever comes first); library threads only read the
// copy kept under the settings lock, never the environment.
struct Settings
{
    std::string searchTarget = "127.0.0.1:34567"; // "host:port[,host:port...]"
    int platformPort = 0;                         // 0: the port the caller passes
    int portOffset = 0;                           // added to every device port
    int reconnectMs = 2000;                       // pause between reconnect attempts
    int transferStallMs = 30000;                  // a transfer without progress this long fails
};
Settings settings(); // a copy, taken under the settings lock
void loadEnvironmentOnce();
int devicePort(int port);
int reconnectMs();
double nowMs();

// Per connection: passes valid timestamps on (wireTimeValid) and puts the
// last valid one (or the local clock before the first) in place of the
// others, with one log line per connection. Used by the connection's own
// thread only.
class WireClock
{
public:
    explicit WireClock(std::string what)
        : m_what(std::move(what))
    {}
    double check(double raw);

private:
    std::string m_what;
    double m_lastValid = -1;
    bool m_logged = false;
};

// Routes FFmpeg's log through the host's log callback (never printed).
void installFfmpegLog();

// A library thread with a stop flag, a socket it may be blocked on, and a
// join that is safe to call from the thread itself (then it only detaches).
class Worker
{
public:
    virtual ~Worker();
    // Starts the thread; it keeps `self` alive until run() returns, so a stop
    // from the thread's own callback cannot free it under its feet.
    static void start(const std::shared_ptr<Worker> &self);
    // Sets the stop flag, wakes the thread and waits for it (unless called
    // from the thread itself). After it returns the thread makes no callback.
    void stop();
    bool stopping() const { return m_stop.load(); }

protected:
    virtual void run() = 0;
    // Sleeps up to ms; false when stopped meanwhile.
    bool pause(int ms);
    void setFd(int fd);
    void closeFd();
    int fd() const { return m_fd.load(); }

    std::mutex m_fdMutex; // guards changes of m_fd against stop()'s shutdown
    std::atomic<int> m_fd{-1};
    std::atomic<bool> m_stop{false};

private:
    std::thread m_thread;
    std::mutex m_waitMutex;
    std::condition_variable m_wait;
};

// Device log-in sessions (zk_session.cpp).
struct SessionInfo
{
    std::string address;
    int port = 0;
    std::string user;
    std::string password;
    bool connected = false;
};
bool sessionInfo(int loginHandle, SessionInfo &out);
void stopAllSessions();
// A request on a log-in's control connection: 0 sent, -3 not connected, -1 unknown handle.
int sendRequest(int loginHandle, int op, int command, const std::string &text);
// A request by cloud identifier on the platform connection.
int platformRequest(const char *id, int command, int op, const std::string &text);
// Firmware and configuration transfers (zk_transfer.cpp).
void stopTransfersOf(int loginHandle);
void stopAllTransfers();
// Jobs bound to a log-in (replays, downloads, transfers), stopped with it.
void stopJobsOf(int loginHandle);
void stopAllJobs();

// ---- record files (zk_record.cpp) ---------------------------------------------
zentrik::record::MediaDescription describeHeader(const ZK_MediaHeader &mh);

// A record writer with its own thread: frames are copied into a bounded queue
// (dropped when it is full, video then resumes at a key frame) and written in
// order; the file-name provider and the failure and note reports of the
// options run on the sink's thread. Made with std::make_shared: the thread
// keeps the sink alive until it ends.
class RecordSink : public std::enable_shared_from_this<RecordSink>
{
public:
    RecordSink(zentrik::record::WriterOptions options, size_t maxQueueBytes);
    ~RecordSink();
    RecordSink(const RecordSink &) = delete;
    RecordSink &operator=(const RecordSink &) = delete;

    int start(const zentrik::record::MediaDescription &media); // RecordResult
    // RecordOk when queued or dropped on purpose; RecordNotOpen after finish;
    // RecordIoError while the writer cannot write (until a key frame succeeds).
    int push(bool video, const char *data, size_t length, bool key, int64_t timestampMs);
    // Writes what is queued, closes the file and ends the thread. Idempotent.
    // Called on the sink's own thread (from a report) it returns at once and
    // the thread ends after the queue is written.
    void finish();
    int64_t lost() const;
    std::vector<std::string> paths() const; // after finish

private:
    struct Item
    {
        bool video = false;
        bool key = false;
        int64_t timestampMs = 0;
        std::string data;
    };
    void run();

    zentrik::record::WriterOptions m_options;
    const size_t m_maxQueueBytes;
    zentrik::record::RecordWriter m_writer; // the sink's thread only (until joined)
    std::thread m_thread;
    mutable std::mutex m_mutex; // guards the members below
    std::condition_variable m_cv;
    std::deque<Item> m_queue;
    size_t m_queuedBytes = 0;
    bool m_closing = false;
    bool m_waitKey = false;
    bool m_failed = false;
    int64_t m_lost = 0;
};

// A sender's f64 ms as the int64 the record writer takes; values that are not
// numbers or do not fit become INT64_MIN, which the writer replaces.
int64_t senderMsOf(double timestampMs);

// Stream saving hooks, called on the stream threads. key: "s<stream handle>"
// or "c<cloud id>"; stream: the stream index (platform watches).
void saveHeader(const std::string &key, int stream, const ZK_MediaHeader &mh);
void saveFrame(const std::string &key,
               int stream,
               bool video,
               const char *data,
               int length,
               bool keyFrame,
               double timestampMs);
void forgetSaved(const std::string &key); // the stream ended: stop its saver
void stopAllRecords();
void stopAllStreams();
void stopPlatform();
void stopSearch();

} // namespace zk
