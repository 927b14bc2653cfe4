// Firmware upgrade and configuration files: each transfer runs on its own
// thread and its own logged-in control connection to the device; outcomes
// arrive as status 14/15 (to the device) and 16/17 (from the device) and as
// the device's messages (1009/1022 firmware check, 1001 configuration) under
// the log-in handle. Uploads count what the device acknowledged (FileProgress)
// and give up on a device that stops taking the file, not after a fixed time.
#include "zk_internal.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>

namespace zk {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kChunk = 16 * 1024;
constexpr int kPollMs = 100;          // the stop flag and the stall are looked at this often
constexpr int kVerdictWaitMs = 30000; // the device's answer to a configuration file
constexpr int kCheckWaitMs = 300000;  // the device checks a firmware file for up to a few minutes

std::mutex g_progressMutex;    // guards g_progress
std::map<int, int> g_progress; // firmware progress by log-in handle

void setProgress(int login, int value)
{
    std::lock_guard<std::mutex> lock(g_progressMutex);
    g_progress[login] = value;
}

class Transfer : public Worker
{
public:
    int login = 0;
    int kind = 0;
    std::string host, user, password;
    int port = 0;
    std::string data;    // the file to send
    std::string target;  // configuration download
    int stallMs = 30000; // no progress this long: the transfer failed

    ~Transfer() override { closeFd(); }

protected:
    void run() override
    {
        int f = zkw::connectTo(host, devicePort(port), 3000);
        if (f >= 0)
            setFd(f);
        bool ok = f >= 0 && loginOnce(f);
        if (kind == zkw::FileConfigDownload) {
            ok = ok && download(f);
            if (!stopping())
                callStatus(login, ok ? ZK_STATUS_DOWNLOAD_DONE : ZK_STATUS_DOWNLOAD_FAILED, "");
            closeFd();
            return;
        }
        ok = ok && upload(f);
        if (kind == zkw::FileFirmware)
            setProgress(login, ok ? 100 : -1);
        if (stopping())
            return;
        callStatus(login, ok ? ZK_STATUS_UPLOAD_DONE : ZK_STATUS_UPLOAD_FAILED, "");
        if (ok)
            awaitVerdict(f);
        closeFd();
    }

private:
    bool loginOnce(int f)
    {
        zkw::Kv kv{{"user", user}, {"password", password}};
        zkw::Header h;
        std::string body;
        return zkw::sendMsg(f, zkw::makeHeader(zkw::Login), zkw::kvEncode(kv))
               && zkw::waitReadable(f, 5000) == 1 && zkw::recvMsg(f, h, body)
               && h.type == zkw::LoginAck && h.arg == 0;
    }

    // Next message other than a ping answer or a pushed status; false on
    // time-out, loss or stop.
    bool next(int f, int timeoutMs, zkw::Header &h, std::string &body)
    {
        for (int waited = 0; waited < timeoutMs && !stopping(); waited += 500) {
            int r = zkw::recvMsgWithin(f, 500, h, body);
            if (r < 0)
                return false;
            if (r == 0)
                continue;
            if (h.type == zkw::Pong || h.type == zkw::Status)
                continue;
            return true;
        }
        return false;
    }

    // Sends the file while reading the device's acknowledgements: the
    // progress is what the device says it has, never what the local socket
    // took (on a fast local link the whole file sits in socket buffers long
    // before a slow device has read it). The socket is written without
    // blocking, so a device that stops reading cannot hold the thread; the
    // upload fails when the device acknowledges nothing more for stallMs,
    // however long a moving transfer takes.
    bool upload(int f)
    {
        const size_t size = data.size();
        std::string pending = frame(zkw::makeHeader(zkw::FileBegin, kind),
                                    zkw::kvEncode({{"size", std::to_string(size)}}));
        size_t written = 0; // of pending
        size_t queued = 0;  // file bytes framed so far
        bool endQueued = false;
        size_t acknowledged = 0;
        auto lastProgress = Clock::now();
        while (!stopping()) {
            if (written == pending.size() && !endQueued) {
                if (queued < size) {
                    const size_t n = std::min(kChunk, size - queued);
                    pending = frame(zkw::makeHeader(zkw::FileData), std::string(data, queued, n));
                    queued += n;
                } else {
                    pending = frame(zkw::makeHeader(zkw::FileEnd), std::string());
                    endQueued = true;
                }
                written = 0;
            }
            const bool toWrite = written < pending.size();
            pollfd p{f, short(POLLIN | (toWrite ? POLLOUT : 0)), 0};
            const int r = ::poll(&p, 1, kPollMs);
            if (r < 0 && errno != EINTR)
                return false;
            if (r > 0 && (p.revents & POLLIN)) {
                zkw::Header h;
                std::string body;
                if (!zkw::recvMsg(f, h, body))
                    return false;
                if (h.type == zkw::FileAck) // the device's verdict on the whole file
                    return h.arg == 0 && endQueued && written == pending.size();
                if (h.type == zkw::FileProgress && h.arg > 0) {
                    const size_t got = std::min(size, size_t(h.arg));
                    if (got > acknowledged) {
                        acknowledged = got;
                        lastProgress = Clock::now();
                        if (kind == zkw::FileFirmware)
                            setProgress(login, int(std::min<size_t>(99, got * 100 / size)));
                    }
                }
            } else if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
                return false;
            }
            if (r > 0 && toWrite && (p.revents & POLLOUT)) {
                const ssize_t n = ::send(f,
                                         pending.data() + written,
                                         pending.size() - written,
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    return false;
                if (n > 0)
                    written += size_t(n);
            }
            if (Clock::now() - lastProgress >= std::chrono::milliseconds(stallMs)) {
                logf(1,
                     "file transfer: the device took %zu of %zu bytes and nothing more for %d ms",
                     acknowledged,
                     size,
                     stallMs);
                return false;
            }
        }
        return false;
    }

    static std::string frame(zkw::Header h, const std::string &body)
    {
        h.length = uint32_t(body.size());
        std::string out(sizeof h, '\0');
        std::memcpy(&out[0], &h, sizeof h);
        return out + body;
    }

    // The device's answer to the file: 1009/1022 (firmware) or 1001 (configuration).
    void awaitVerdict(int f)
    {
        zkw::Header h;
        std::string body;
        while (next(f, kind == zkw::FileFirmware ? kCheckWaitMs : kVerdictWaitMs, h, body)) {
            if (h.type != zkw::Message)
                continue;
            if (!stopping())
                callMessage(login, h.arg, body.c_str());
            return;
        }
    }

    bool download(int f)
    {
        if (!zkw::sendMsg(f, zkw::makeHeader(zkw::FileBegin, kind)))
            return false;
        std::string content;
        zkw::Header h;
        std::string body;
        for (;;) {
            if (!next(f, stallMs, h, body)) // nothing more came for stallMs
                return false;
            if (h.type == zkw::FileData)
                content += body;
            else if (h.type == zkw::FileEnd)
                break;
        }
        return h.arg == 0 && writePrivate(content);
    }

    // The configuration may hold credentials: the file is the user's only
    // (0600), written beside the target and renamed over it when complete.
    bool writePrivate(const std::string &content)
    {
        std::string tmp = target + ".part";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            logf(0, "configuration download: cannot create %s", tmp.c_str());
            return false;
        }
        ::fchmod(fd, 0600);
        bool ok = true;
        for (size_t pos = 0; ok && pos < content.size();) {
            ssize_t n = ::write(fd, content.data() + pos, content.size() - pos);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            pos += ok ? size_t(n) : 0;
        }
        ok = (::fsync(fd) == 0) && ok;
        ::close(fd);
        if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
            ::unlink(tmp.c_str());
            logf(0, "configuration download: cannot write %s", target.c_str());
            return false;
        }
        return true;
    }
};

std::mutex g_transfersMutex;                          // guards g_transfers
std::map<int, std::shared_ptr<Transfer>> g_transfers; // one running transfer per log-in

bool readFile(const char *path, std::string &out)
{
    std::ifstream in(path, std::ios::binary); // read only: read-only files and media are fine
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

int startTransfer(int login, int kind, std::string data, const std::string &target)
{
    if (!initialised())
        return ZK_ERR_NOT_INIT;
    SessionInfo info;
    if (!sessionInfo(login, info))
        return ZK_ERR_FAIL;
    if (!info.connected)
        return ZK_ERR_NOT_CONNECTED;
    auto t = std::make_shared<Transfer>();
    t->login = login;
    t->kind = kind;
    t->host = info.address;
    t->port = info.port;
    t->user = info.user;
    t->password = info.password;
    t->data = std::move(data);
    t->target = target;
    t->stallMs = settings().transferStallMs;
    std::shared_ptr<Transfer> old;
    {
        std::lock_guard<std::mutex> lock(g_transfersMutex);
        old = g_transfers[login];
        g_transfers[login] = t;
    }
    if (old)
        old->stop(); // a new transfer replaces the last one (its outcome was reported or is moot)
    if (kind == zkw::FileFirmware)
        setProgress(login, 0);
    Worker::start(t);
    return ZK_OK;
}

} // namespace

void stopTransfersOf(int loginHandle)
{
    std::shared_ptr<Transfer> t;
    {
        std::lock_guard<std::mutex> lock(g_transfersMutex);
        auto it = g_transfers.find(loginHandle);
        if (it != g_transfers.end()) {
            t = it->second;
            g_transfers.erase(it);
        }
    }
    if (t)
        t->stop();
    std::lock_guard<std::mutex> lock(g_progressMutex);
    g_progress.erase(loginHandle);
}

void stopAllTransfers()
{
    std::map<int, std::shared_ptr<Transfer>> all;
    {
        std::lock_guard<std::mutex> lock(g_transfersMutex);
        all.swap(g_transfers);
    }
    for (auto &t : all)
        t.second->stop();
    std::lock_guard<std::mutex> lock(g_progressMutex);
    g_progress.clear();
}

} // namespace zk

using namespace zk;

extern "C" {

ZK_API int ZK_UpgradeFirmware(int loginHandle, const char *path)
{
    std::string data;
    if (!path || !*path || !readFile(path, data) || data.empty()) {
        logf(0, "ZK_UpgradeFirmware: cannot read %s", path ? path : "(null)");
        return ZK_ERR_FAIL;
    }
    return startTransfer(loginHandle, zkw::FileFirmware, std::move(data), std::string());
}

// 0..99 as the device acknowledges the file, 100 the device has it, -1
// failed, -2 no upgrade known for the handle.
ZK_API int ZK_GetUpgradeProgress(int loginHandle)
{
    std::lock_guard<std::mutex> lock(g_progressMutex);
    auto it = g_progress.find(loginHandle);
    return it == g_progress.end() ? -2 : it->second;
}

ZK_API int ZK_UploadConfigFile(int loginHandle, const char *path)
{
    std::string data;
    if (!path || !*path || !readFile(path, data)) {
        logf(0, "ZK_UploadConfigFile: cannot read %s", path ? path : "(null)");
        return ZK_ERR_FAIL;
    }
    return startTransfer(loginHandle, zkw::FileConfigUpload, std::move(data), std::string());
}

ZK_API int ZK_DownloadConfigFile(int loginHandle, const char *target)
{
    if (!target || !*target)
        return ZK_ERR_FAIL;
    return startTransfer(loginHandle, zkw::FileConfigDownload, std::string(), target);
}

} // extern "C"
