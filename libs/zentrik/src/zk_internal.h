// Private parts of libzentrik shared by its source files.
#pragma once

#include "zentrik.h"
#include "zk_wire.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zk {

// Registered callbacks; a copy is taken under the mutex before each call.
struct Callbacks {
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
bool initialised();
int newHandle();

// Logs through the host's log callback (never prints).
void logf(int level, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int notSupported(const char *function);

int envInt(const char *name, int def);
std::string envString(const char *name, const char *def);
int devicePort(int port);
int reconnectMs();
double nowMs();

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
struct SessionInfo {
    std::string address;
    std::string user;
    std::string password;
    bool connected = false;
};
bool sessionInfo(int loginHandle, SessionInfo &out);
void stopAllSessions();
void stopAllStreams();
void stopPlatform();
void stopSearch();

} // namespace zk
