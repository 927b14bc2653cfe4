// The library against a misbehaving peer (a scripted server in the test):
// malformed headers, oversized bodies and truncated records must end in a
// failure status or a dropped message, never in a crash or a bogus callback;
// frames with bad timestamps are saved into files that play.
#include "tests/support/ClipStream.h"
#include "tests/support/Events.h"
#include "zk_wire.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

using namespace simtest;

namespace {

// A one-shot server on a private loopback address and the device port.
class ScriptedPeer
{
public:
    // Each peer gets its own address in 127/8, so cases never meet a listener left open by an
    // earlier case; the second octet falls in 100..249 and the third in 1..250 (rd() % 150 of 57
    // gives 157).
    explicit ScriptedPeer(int port)
    {
        std::random_device rd;
        m_address = "127." + std::to_string(100 + rd() % 150) + "." + std::to_string(1 + rd() % 250)
                    + ".77";
        // The offset option is set on both paths, to 0 when the plain port binds, so a 20000 left
        // over from an earlier peer never redirects the library; a device port of 554 becomes
        // 20554 when the offset is needed.
        int offset = 0;
        m_fd = bindAt(port);
        // If both binds fail, m_fd stays negative and listening() reports false, which the tests
        // assert before serving.
        if (m_fd < 0) { // no right to bind low ports: use the library's port offset
            offset = 20000;
            m_fd = bindAt(port + offset);
        }
        ZK_SetOption(ZK_OPTION_PORT_OFFSET, std::to_string(offset).c_str());
    }
    // The thread is joined before the listening socket closes, because the thread is still waiting
    // on m_fd; scripts that capture the caller's locals rely on this join too.
    ~ScriptedPeer()
    {
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }
    const std::string &address() const { return m_address; }
    // True only once a bind and listen succeeded; a peer that is not listening must not be served.
    bool listening() const { return m_fd >= 0; }
    // Serves one connection with `script` (given the accepted socket).
    void serve(std::function<void(int)> script)
    {
        m_thread = std::thread([this, script] {
            if (zkw::waitReadable(m_fd, 10000) != 1)
                return;
            int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            script(c);
            ::close(c);
        });
    }

private:
    // Returns a listening socket on m_address at the given port, or -1 when bind or listen fails
    // (for example, no right to a port below 1024). SO_REUSEADDR lets each case rebind a port that
    // the previous case's socket left in TIME_WAIT.
    int bindAt(int port)
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a;
        zkw::parseAddress(m_address, port, a);
        int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    std::string m_address;
    int m_fd = -1;
    std::thread m_thread;
};

// Consumes the client's first request and discards it, so the script's reply arrives after the
// request, as a real device's would; a read that times out or fails is ignored.
void readLogin(int c)
{
    zkw::Header h;
    std::string body;
    zkw::waitReadable(c, 5000);
    zkw::recvMsg(c, h, body);
}

// One misbehaviour: the server script and the status the login handle must eventually report.
struct PeerCase
{
    const char *name;
    std::function<void(int)> script;
    int expectStatus;
};

class Peer : public ::testing::TestWithParam<PeerCase>
{
public:
    // Runs once before the first case, so all cases share the same reconnect setting and event
    // hooks.
    static void SetUpTestSuite()
    {
        ZK_SetOption(ZK_OPTION_RECONNECT_MS, "5000"); // one attempt per case
        Events::install();
    }
};

} // namespace

// The peer serves before the login starts, so the accepting thread is already waiting. Events are
// cleared before the login, so a status left by an earlier case cannot satisfy this one. ZK_Login
// still returns a handle, because the failure comes later as a status on that handle. After
// logout, no message event may carry the handle.
TEST_P(Peer, FailsCleanly)
{
    const PeerCase &c = GetParam();
    ScriptedPeer peer(8091);
    ASSERT_TRUE(peer.listening());
    peer.serve(c.script);
    Events::instance().clear();
    int h = ZK_Login(peer.address().c_str(), 8091, "admin", "pw");
    ASSERT_GT(h, 0);
    EXPECT_TRUE(Events::instance().waitFor(
            [&] { return Events::instance().hasStatus(h, c.expectStatus); }));
    ZK_Logout(h);
    for (const auto &m : Events::instance().snapshot(&Events::messages))
        EXPECT_NE(m.handle, h) << "no message from a broken peer";
}

INSTANTIATE_TEST_SUITE_P(
        Zentrik,
        Peer,
        ::testing::Values(
                PeerCase{"wrongMagic",
                         [](int c) {
                             // The header goes out with a wrong magic and no body; the 300 ms
                             // sleep keeps the socket open, so the failure must come from checking
                             // the header and not from the peer closing.
                             readLogin(c);
                             zkw::Header h = zkw::makeHeader(zkw::LoginAck);
                             h.magic = 0x12345678;
                             zkw::sendAll(c, &h, sizeof h);
                             std::this_thread::sleep_for(std::chrono::milliseconds(300));
                         },
                         ZK_STATUS_LOGIN_FAILED},
                PeerCase{"closesAtOnce", [](int c) { readLogin(c); }, ZK_STATUS_LOGIN_FAILED},
                PeerCase{"oversizedBodyAfterLogin",
                         [](int c) {
                             // The login succeeds first, so the bad header hits an established
                             // session and must end it with CONNECTION_LOST.
                             readLogin(c);
                             zkw::sendMsg(
                                     c, zkw::makeHeader(zkw::LoginAck, 0), std::string("kind=0\n"));
                             zkw::Header h = zkw::makeHeader(zkw::Message, 1012, 0, 0);
                             // 0x7FFFFFFF is the largest positive int32; no body follows, so a
                             // reader that trusted this length would either allocate about 2 GiB
                             // or wait for bytes that never come.
                             h.length = 0x7FFFFFFF; // far beyond the limit: the library must not
                                                    // allocate it
                             zkw::sendAll(c, &h, sizeof h);
                             std::this_thread::sleep_for(std::chrono::milliseconds(300));
                         },
                         ZK_STATUS_CONNECTION_LOST},
                PeerCase{"truncatedMessage",
                         [](int c) {
                             // 100 bytes are announced and only 15 are sent before the script
                             // returns and the socket closes, leaving 85 bytes missing mid-record.
                             readLogin(c);
                             zkw::sendMsg(
                                     c, zkw::makeHeader(zkw::LoginAck, 0), std::string("kind=0\n"));
                             zkw::Header h = zkw::makeHeader(zkw::Message, 1012, 0, 0);
                             h.length = 100;
                             zkw::sendAll(c, &h, sizeof h);
                             zkw::sendAll(c, "<RESPONSE_PARAM", 15); // then the peer goes away
                         },
                         ZK_STATUS_CONNECTION_LOST},
                PeerCase{"recorderWithoutChannelFields",
                         [](int c) {
                             // The ack says kind=1 but carries no other fields; the library must
                             // still report a channel-state status rather than fail or crash.
                             readLogin(c);
                             zkw::sendMsg(
                                     c, zkw::makeHeader(zkw::LoginAck, 0), std::string("kind=1\n"));
                             std::this_thread::sleep_for(std::chrono::milliseconds(300));
                         },
                         ZK_STATUS_CHANNEL_STATES}),
        [](const auto &info) { return std::string(info.param.name); });

namespace {

// Directory order is unspecified, so the full paths are sorted to give a stable order for the
// per-file messages.
std::vector<std::string> filesOf(const std::string &dir)
{
    std::vector<std::string> out;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

class SavedStamps : public ::testing::TestWithParam<StampCase>
{
public:
    static void SetUpTestSuite()
    {
        ZK_SetOption(ZK_OPTION_RECONNECT_MS, "5000"); // one connection per case
        Events::install();
    }
};

// These are written by countFrames on the library's thread and read by the test thread, hence
// atomic; each case resets both before it starts playing.
std::atomic<int> g_framesSeen{0};
std::atomic<bool> g_timesInRange{true};

// Counts only video and audio deliveries. The negated comparison also catches NaN, since every
// comparison with NaN is false, as well as negative and overlarge times.
int countFrames(int, int type, const char *, int, ZK_FrameInfo *info)
{
    if (type == ZK_DATA_VIDEO || type == ZK_DATA_AUDIO) {
        ++g_framesSeen;
        if (!(info->timestamp >= 0 && info->timestamp <= 253402300799999.0))
            g_timesInRange = false;
    }
    return 0;
}

} // namespace

// A camera whose frames carry bad timestamps (the wire's f64 field): the
// stream delivers finite times, and the saved file holds every picture with
// rising times.
TEST_P(SavedStamps, StreamSavesAFileThatPlays)
{
    // The peer script holds every frame back until saving is true, so no frame can arrive before
    // the saver starts; that is why the saved picture total can be compared with the clip's full
    // video count.
    ClipParams clipParams;
    clipParams.seconds = 3;
    const Clip &clip = testClip(clipParams);
    const ZK_MediaHeader header = headerOf(clip.media, true);
    std::atomic<bool> saving{false};
    const StampCase stamps = GetParam();
    ScriptedPeer peer(554); // joins its thread before the locals above go
    ASSERT_TRUE(peer.listening());
    peer.serve([&](int c) {
        readLogin(c); // StreamOpen
        // The StreamHeader message is not sent until the saver has started.
        Events::poll([&] { return saving.load(); });
        zkw::sendMsg(c, zkw::makeHeader(zkw::StreamHeader, 0), &header, sizeof header);
        for (size_t i = 0; i < clip.frames.size(); ++i) {
            const ClipFrame &f = clip.frames[i];
            // Each frame body is an 8-byte double stamp followed by the raw frame bytes, and the
            // stamp comes from the case rather than from the clip's own time.
            std::string body(sizeof(double), '\0');
            const double stamp = stamps.stamp(i, f.timeMs);
            std::memcpy(&body[0], &stamp, sizeof stamp);
            body.append(reinterpret_cast<const char *>(f.data.data()), f.data.size());
            zkw::sendMsg(
                    c,
                    zkw::makeHeader(
                            zkw::Frame, f.keyFrame ? 1 : 0, int32_t(i), 0, 0, f.isVideo ? 0 : 1),
                    body);
        }
        // The connection stays open until the client has counted every frame, so closing the
        // socket cannot cut off delivery.
        Events::poll([&] { return g_framesSeen.load() >= int(clip.frames.size()); });
    });
    g_framesSeen = 0;
    g_timesInRange = true;
    ZK_StreamParam param{554, 1, 0, nullptr};
    const int s = ZK_RealPlayEx(0, peer.address().c_str(), "admin", "pw", &countFrames, &param);
    ASSERT_GT(s, 0);
    char dir[] = "/tmp/zk_peer_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    // mkdtemp replaced the X's in dir in place, so dir now names the new directory.
    ASSERT_EQ(ZK_StartSaveStream(s, dir, 1800, 6000), 0);
    saving = true;
    EXPECT_TRUE(Events::poll([&] { return g_framesSeen.load() >= int(clip.frames.size()); }));
    // Saving stops before the files are read, so every file is complete when readAll opens it.
    EXPECT_EQ(ZK_StopSaveStream(s), 0);
    ZK_StopRealPlay(s);
    EXPECT_TRUE(g_timesInRange.load());
    int pictures = 0;
    for (const std::string &file : filesOf(dir)) {
        const ReadBack r = readAll(file);
        EXPECT_TRUE(r.rising) << file;
        // 10 * 60 * 1000 is ten minutes in milliseconds, the largest gap a saved file may have
        // between stamps.
        EXPECT_LE(r.longestGapMs, 10 * 60 * 1000) << file;
        pictures += r.pictures;
    }
    EXPECT_EQ(pictures, clip.videoCount());
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Sender, SavedStamps, ::testing::ValuesIn(kBadStamps), stampCaseName);
