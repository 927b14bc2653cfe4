// LAN search: one UDP request to each configured loopback responder, results
// collected by a receiver thread until ZK_StopSearch. Results stay readable
// until the next ZK_StartSearch.
#include "zk_internal.h"
#include "zk_reader.h"

#include <vector>

namespace zk {
namespace {

// One search reply. A reply with badRead set is counted and kept, but ZK_GetSearchResult refuses
// to return it.
struct Result
{
    SearchDevInfo info;
    bool badRead = false;
    // Sender of the reply; setNet uses it as the destination.
    sockaddr_in responder;
};

class Search : public Worker
{
public:
    ~Search() override { closeFd(); }
    // Hands over the socket that ZK_StartSearch created; the destructor closes it.
    void adopt(int f) { setFd(f); }

protected:
    void run() override;
};

std::mutex g_searchMutex; // guards g_results and g_search
std::vector<Result> g_results;
// The running receiver, or null when none is running.
std::shared_ptr<Search> g_search;

std::vector<sockaddr_in> searchTargets()
{
    std::vector<sockaddr_in> out;
    const std::string list = settings().searchTarget;
    size_t pos = 0;
    // The `<=` makes the text after the last comma count as an item; an empty setting yields a
    // single empty item and no targets.
    while (pos <= list.size()) {
        size_t end = list.find(',', pos);
        if (end == std::string::npos)
            end = list.size();
        std::string item = list.substr(pos, end - pos);
        size_t colon = item.rfind(':');
        sockaddr_in a;
        if (colon != std::string::npos
            && zkw::parseAddress(item.substr(0, colon), std::atoi(item.c_str() + colon + 1), a)
            && zkw::isLoopback(a))
            out.push_back(a);
        else if (!item.empty())
            logf(1, "search target '%s' ignored (loopback host:port only)", item.c_str());
        pos = end + 1;
    }
    return out;
}

void Search::run()
{
    int f = fd();
    // Room for a header, one device record and 64 spare bytes; recvfrom truncates longer
    // datagrams.
    std::string buf(zkw::kHeaderSize + sizeof(SearchDevInfo) + 64, '\0');
    while (!stopping()) {
        // A 200 ms poll keeps a stop from waiting long.
        if (zkw::waitReadable(f, 200) != 1)
            continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n
                = ::recvfrom(f, &buf[0], buf.size(), 0, reinterpret_cast<sockaddr *>(&from), &len);
        // recvfrom errors (negative n) and datagrams shorter than a header are dropped.
        if (n < zkw::kHeaderSize)
            continue;
        Result r;
        if (!readSearchReply(buf.data(), size_t(n), r.info, r.badRead))
            continue;
        r.responder = from;
        std::lock_guard<std::mutex> lock(g_searchMutex);
        bool replaced = false;
        // A device is identified by its serial. A later reply replaces the earlier entry in place,
        // so its index stays the same.
        for (auto &e : g_results) {
            if (std::strncmp(e.info.serial, r.info.serial, sizeof r.info.serial) == 0) {
                e = r;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            g_results.push_back(r);
    }
}

// Sends a SetNet message for result `index` and waits for the answer.
int setNet(int index, const SearchDevInfo *info, int what)
{
    // The index is turned into the responder's address under the lock, and the lock is released
    // before the network exchange.
    if (!info)
        return ZK_ERR_FAIL;
    sockaddr_in to;
    {
        std::lock_guard<std::mutex> lock(g_searchMutex);
        if (index < 0 || size_t(index) >= g_results.size())
            return ZK_ERR_FAIL;
        to = g_results[size_t(index)].responder;
    }
    int f = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (f < 0)
        return ZK_ERR_FAIL;
    std::string msg(zkw::kHeaderSize + sizeof *info, '\0');
    // `what` is 0 from ZK_SetSearchedDeviceNet and 1 from ZK_RestoreSearchedDevice.
    zkw::Header h = zkw::makeHeader(zkw::SetNet, what, 0, sizeof *info);
    std::memcpy(&msg[0], &h, sizeof h);
    std::memcpy(&msg[zkw::kHeaderSize], info, sizeof *info);
    int result = ZK_ERR_FAIL;
    if (::sendto(f, msg.data(), msg.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to)
        == ssize_t(msg.size())) {
        // Waits up to 3000 ms and ignores datagrams that do not match.
        double deadline = nowMs() + 3000;
        while (nowMs() < deadline) {
            if (zkw::waitReadable(f, 200) != 1)
                continue;
            zkw::Header ack;
            // Only a datagram exactly the size of a header, with the magic and type SetNetAck,
            // counts as the answer.
            if (::recv(f, &ack, sizeof ack, 0) == ssize_t(sizeof ack) && ack.magic == zkw::kMagic
                && ack.type == zkw::SetNetAck) {
                result = ack.arg;
                break;
            }
        }
    }
    ::close(f);
    // When the answer is 0 the cached entry takes the new info. The index is checked again because
    // the list may have been cleared while the lock was released.
    if (result == 0) {
        std::lock_guard<std::mutex> lock(g_searchMutex);
        if (size_t(index) < g_results.size())
            g_results[size_t(index)].info = *info;
    }
    return result;
}

} // namespace

// The receiver is swapped out under the lock and stopped outside it; collected results stay
// readable.
void stopSearch()
{
    std::shared_ptr<Search> s;
    {
        std::lock_guard<std::mutex> lock(g_searchMutex);
        s.swap(g_search);
    }
    if (s)
        s->stop();
}

} // namespace zk

using namespace zk;

extern "C" {

ZK_API int ZK_StartSearch(void)
{
    if (!initialised())
        return ZK_ERR_NOT_INIT;
    // The old receiver is stopped first, and only then are its results cleared.
    stopSearch();
    {
        std::lock_guard<std::mutex> lock(g_searchMutex);
        g_results.clear();
    }
    int f = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (f < 0)
        return ZK_ERR_FAIL;
    sockaddr_in local;
    // Port 1 is only a placeholder for parseAddress; port 0 then lets the system choose a port for
    // the replies.
    zkw::parseAddress("127.0.0.1", 1, local);
    local.sin_port = 0;
    ::bind(f, reinterpret_cast<sockaddr *>(&local), sizeof local);
    zkw::Header req = zkw::makeHeader(zkw::SearchRequest);
    // One request goes to each target, and send failures are ignored. Replies come back to this
    // socket, which the receiver reads.
    for (const sockaddr_in &t : searchTargets())
        ::sendto(f, &req, sizeof req, 0, reinterpret_cast<const sockaddr *>(&t), sizeof t);
    auto s = std::make_shared<Search>();
    s->adopt(f);
    {
        std::lock_guard<std::mutex> lock(g_searchMutex);
        g_search = s;
    }
    Worker::start(s);
    return ZK_OK;
}

ZK_API int ZK_StopSearch(void)
{
    stopSearch();
    return ZK_OK;
}

ZK_API int ZK_GetSearchCount(void)
{
    std::lock_guard<std::mutex> lock(g_searchMutex);
    // The count includes entries with badRead set.
    return int(g_results.size());
}

ZK_API int ZK_GetSearchResult(int index, SearchDevInfo *info)
{
    if (!info)
        return ZK_ERR_FAIL;
    std::lock_guard<std::mutex> lock(g_searchMutex);
    if (index < 0 || size_t(index) >= g_results.size())
        return ZK_ERR_FAIL;
    const Result &r = g_results[size_t(index)];
    if (r.badRead)
        return ZK_ERR_FAIL;
    *info = r.info;
    return ZK_OK;
}

ZK_API int ZK_SetSearchedDeviceNet(int index, const SearchDevInfo *info)
{
    return setNet(index, info, 0);
}
ZK_API int ZK_RestoreSearchedDevice(int index, const SearchDevInfo *info)
{
    return setNet(index, info, 1);
}

} // extern "C"
