// Device log-in sessions: one control connection and one thread per log-in.
// The thread connects, logs in, reports status, delivers replies and
// reconnects after a loss until ZK_Logout.
#include "zk_internal.h"
#include "zk_reader.h"

#include <map>
#include <vector>

namespace zk {
namespace {

// One log-in with its own thread. The connection fields are const, so other threads read them
// through sessionInfo without a lock.
class Session : public Worker
{
public:
    Session(int handle, std::string address, int port, std::string user, std::string password)
        : m_handle(handle)
        , m_address(std::move(address))
        , m_port(port)
        , m_user(std::move(user))
        , m_password(std::move(password))
    {}
    ~Session() override { closeFd(); }

    const int m_handle;
    const std::string m_address; // immutable
    const int m_port;
    const std::string m_user;
    const std::string m_password;

    // Sends a request; false when not logged in or the write failed.
    bool send(uint16_t type, int arg, int arg2, const std::string &body)
    {
        // The lock covers both reading fd() and the write, so requests and pings never interleave
        // and the socket cannot be closed during a send.
        std::lock_guard<std::mutex> lock(m_writeMutex);
        int f = fd();
        if (f < 0 || !m_loggedIn.load())
            return false;
        // Each request carries the next sequence number.
        return zkw::sendMsg(f, zkw::makeHeader(type, arg, arg2, 0, ++m_seq), body);
    }
    bool connected() const { return m_loggedIn.load(); }

protected:
    void run() override;

private:
    void emitStatus(int code, const std::string &text);
    // Reports a failure state once (3, 5 or 31), not on every retry.
    void emitFailure(int code, const char *text)
    {
        // Called only from the session thread, which is the only user of m_lastState.
        if (m_lastState == code)
            return;
        if (code == ZK_STATUS_LOGIN_FAILED && m_lastState == ZK_STATUS_CONNECTION_LOST)
            return; // still lost: one report per outage
        m_lastState = code;
        emitStatus(code, text);
    }
    bool loginOnce(int f);
    void readLoop(int f);

    std::mutex m_writeMutex; // serialises writes on the socket
    uint32_t m_seq = 0;      // guarded by m_writeMutex
    std::atomic<bool> m_loggedIn{false};
    int m_lastState = 0; // session thread only
};

std::mutex g_sessionsMutex; // guards g_sessions
std::map<int, std::shared_ptr<Session>> g_sessions;

std::shared_ptr<Session> findSession(int handle)
{
    std::lock_guard<std::mutex> lock(g_sessionsMutex);
    auto it = g_sessions.find(handle);
    return it == g_sessions.end() ? nullptr : it->second;
}

void Session::emitStatus(int code, const std::string &text)
{
    // No status callbacks are made once the session is stopping.
    if (stopping())
        return;
    callStatus(m_handle, code, text.c_str());
}

bool Session::loginOnce(int f)
{
    zkw::Kv kv{{"user", m_user}, {"password", m_password}};
    if (!zkw::sendMsg(f, zkw::makeHeader(zkw::Login), zkw::kvEncode(kv)))
        return false;
    zkw::Header h;
    std::string body;
    // A missing reply counts as a lost connection if the last state was logged in, and as a failed
    // log-in otherwise.
    if (zkw::waitReadable(f, 5000) != 1 || !zkw::recvMsg(f, h, body) || h.type != zkw::LoginAck) {
        emitFailure(m_lastState == ZK_STATUS_LOGGED_IN ? ZK_STATUS_CONNECTION_LOST
                                                       : ZK_STATUS_LOGIN_FAILED,
                    "no log-in reply");
        return false;
    }
    LoginReply reply;
    readLoginReply(h, body, reply);
    // Bad credentials are retried on every reconnect, but emitFailure reports them only once.
    if (reply.result == ZK_STATUS_BAD_CREDENTIALS) {
        emitFailure(ZK_STATUS_BAD_CREDENTIALS, "user or password error");
        return false;
    }
    if (reply.result != 0) {
        emitFailure(ZK_STATUS_LOGIN_FAILED, "log-in refused");
        return false;
    }
    // The flag is set before the status callback, so requests sent from inside that callback are
    // accepted.
    m_loggedIn.store(true);
    m_lastState = ZK_STATUS_LOGGED_IN;
    emitStatus(ZK_STATUS_LOGGED_IN, "");
    // Channel count and states are sent only when the reply says the device is a recorder.
    if (reply.recorder) {
        emitStatus(ZK_STATUS_CHANNEL_COUNT, reply.channels);
        emitStatus(ZK_STATUS_CHANNEL_STATES, reply.states);
    }
    return true;
}

void Session::readLoop(int f)
{
    // Liveness check: after 2000 ms of silence one Ping is sent, and after 6000 ms the connection
    // is treated as lost.
    double lastRx = nowMs();
    bool pingSent = false;
    while (!stopping()) {
        int r = zkw::waitReadable(f, 500);
        if (r < 0)
            return;
        if (r == 0) {
            double idle = nowMs() - lastRx;
            if (idle > 6000)
                return; // peer silent: treat as lost
            if (idle > 2000 && !pingSent) {
                // Only one ping per silent spell; any received message clears this flag.
                pingSent = true;
                std::lock_guard<std::mutex> lock(m_writeMutex);
                if (!zkw::sendMsg(f, zkw::makeHeader(zkw::Ping)))
                    return;
            }
            continue;
        }
        zkw::Header h;
        std::string body;
        // A read failure returns to run(), which reports the loss.
        if (!zkw::recvMsg(f, h, body))
            return;
        lastRx = nowMs();
        pingSent = false;
        if (stopping())
            return;
        // Message replies go to the message callback and Status replies to the status callback;
        // other types are ignored.
        if (h.type == zkw::Message) {
            callMessage(m_handle, h.arg, body.c_str());
        } else if (h.type == zkw::Status) {
            emitStatus(h.arg, body);
        }
    }
}

void Session::run()
{
    while (!stopping()) {
        int f = zkw::connectTo(m_address, devicePort(m_port), 3000);
        if (f < 0) {
            emitFailure(m_lastState == ZK_STATUS_LOGGED_IN ? ZK_STATUS_CONNECTION_LOST
                                                           : ZK_STATUS_LOGIN_FAILED,
                        "connect failed");
        } else {
            setFd(f);
            if (loginOnce(f)) {
                readLoop(f);
                // The flag is cleared before the socket closes, so send() refuses at once.
                m_loggedIn.store(false);
                {
                    std::lock_guard<std::mutex> lock(m_writeMutex);
                    closeFd();
                }
                // A stop ends the session without a connection-lost report.
                if (stopping())
                    break;
                // Recording the lost state makes later retry failures silent. A failed connect or
                // a missing log-in reply then maps to LOGIN_FAILED, which emitFailure drops while
                // the state is CONNECTION_LOST.
                m_lastState = ZK_STATUS_CONNECTION_LOST;
                emitStatus(ZK_STATUS_CONNECTION_LOST, "connection lost");
                logf(1, "device %s: connection lost", m_address.c_str());
            } else {
                std::lock_guard<std::mutex> lock(m_writeMutex);
                closeFd();
            }
        }
        // Waits reconnectMs() between attempts; a false return from pause ends the thread.
        if (!pause(reconnectMs()))
            break;
    }
}

} // namespace

int sendRequest(int login, int op, int command, const std::string &text)
{
    if (!initialised())
        return ZK_ERR_NOT_INIT;
    auto s = findSession(login);
    if (!s)
        return ZK_ERR_FAIL;
    // The command travels in arg and the op in arg2; false becomes ZK_ERR_NOT_CONNECTED.
    return s->send(zkw::Request, command, op, text) ? ZK_OK : ZK_ERR_NOT_CONNECTED;
}

namespace {

int request(int login, int op, int command, const std::string &text)
{
    return sendRequest(login, op, command, text);
}

// The session is removed under the lock. Its replays, downloads and transfers are stopped before
// the session itself.
int logout(int handle)
{
    std::shared_ptr<Session> s;
    {
        std::lock_guard<std::mutex> lock(g_sessionsMutex);
        auto it = g_sessions.find(handle);
        if (it == g_sessions.end())
            return ZK_ERR_FAIL;
        s = it->second;
        g_sessions.erase(it);
    }
    stopJobsOf(handle);
    s->stop();
    return ZK_OK;
}

} // namespace

bool sessionInfo(int loginHandle, SessionInfo &out)
{
    auto s = findSession(loginHandle);
    if (!s)
        return false;
    out.address = s->m_address;
    out.port = s->m_port;
    out.user = s->m_user;
    out.password = s->m_password;
    // A snapshot of the logged-in flag; it can change right after this returns.
    out.connected = s->connected();
    return true;
}

void stopAllSessions()
{
    std::map<int, std::shared_ptr<Session>> all;
    {
        std::lock_guard<std::mutex> lock(g_sessionsMutex);
        all.swap(g_sessions);
    }
    for (auto &e : all)
        e.second->stop();
}

} // namespace zk

using namespace zk;

extern "C" {

ZK_API int ZK_Login(const char *address, int port, const char *user, const char *password)
{
    // 0 is the failure handle.
    if (!initialised() || !address || !*address)
        return 0;
    sockaddr_in a;
    // Only loopback addresses are accepted.
    if (!zkw::parseAddress(address, devicePort(port), a) || !zkw::isLoopback(a)) {
        logf(0, "ZK_Login: %s is not a loopback address", address);
        return 0;
    }
    int h = newHandle();
    auto s = std::make_shared<Session>(
            h, address, port, user ? user : "", password ? password : "");
    {
        std::lock_guard<std::mutex> lock(g_sessionsMutex);
        g_sessions[h] = s;
    }
    // Returns before any connection is made; the outcome arrives through status callbacks.
    Worker::start(s);
    logf(2, "ZK_Login(%s:%d) -> %d", address, port, h);
    return h;
}

ZK_API int ZK_Logout(int loginHandle)
{
    return logout(loginHandle);
}
ZK_API int ZK_LogoutNvr(int loginHandle)
{
    return logout(loginHandle);
}

ZK_API int ZK_GetConfig(
        int loginHandle, int command, int channel, const char *param, int paramLength, int *out)
{
    std::string text;
    // The parameter is copied by length, so it may contain zero bytes. *out is only set to 0.
    if (param && paramLength > 0)
        text.assign(param, size_t(paramLength));
    if (out)
        *out = 0;
    return request(loginHandle, zkw::OpGetConfig, command, text);
}

ZK_API int ZK_SetConfig(int loginHandle, int command, int channel, const char *xml, int length)
{
    if (!xml || length < 0)
        return ZK_ERR_FAIL;
    return request(loginHandle, zkw::OpSetConfig, command, std::string(xml, size_t(length)));
}

ZK_API int ZK_SystemControl(int loginHandle, int command, int argument, const char *param)
{
    return request(loginHandle, zkw::OpSystemControl, command, param ? param : "");
}

ZK_API int ZK_SendCommand(int loginHandle, int command, const char *text)
{
    return request(loginHandle, zkw::OpCommand, command, text ? text : "");
}

ZK_API int ZK_SendControlXml(int loginHandle, const char *text)
{
    return request(loginHandle, zkw::OpControlXml, 0, text ? text : "");
}

ZK_API int ZK_Reboot(int loginHandle)
{
    return request(loginHandle, zkw::OpReboot, 0, "");
}
ZK_API int ZK_RestoreDefaults(int loginHandle)
{
    return request(loginHandle, zkw::OpRestore, 0, "");
}
ZK_API int ZK_Loc_StartSpeak(int loginHandle)
{
    return request(loginHandle, zkw::OpTalkOpen, 0, "");
}
ZK_API int ZK_Loc_StopSpeak(int loginHandle)
{
    return request(loginHandle, zkw::OpTalkClose, 0, "");
}

ZK_API int ZK_SendTalkData(int loginHandle, ZK_TalkFrame frame)
{
    // The length must be between 1 byte and 1 MiB.
    if (!frame.data || frame.length == 0 || frame.length > (1u << 20))
        return ZK_ERR_FAIL;
    auto s = findSession(loginHandle);
    if (!s)
        return ZK_ERR_FAIL;
    zkw::TalkWire w{frame.length, frame.timeMs, frame.sequence};
    // The body is the TalkWire record followed by the raw audio bytes.
    std::string body(reinterpret_cast<const char *>(&w), sizeof w);
    body.append(frame.data, frame.length);
    return s->send(zkw::TalkData, 0, 0, body) ? ZK_OK : ZK_ERR_NOT_CONNECTED;
}

} // extern "C"
