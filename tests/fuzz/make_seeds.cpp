// Writes the seed corpora of the fuzz targets from our own code: wire
// messages as the simulator sends them, a search answer, platform messages,
// record files written by the record writer (whole and cut), encrypted
// database pages and files, and the payloads the client reads.
//
//   make_seeds <source folder>/tests
//
// The seeds are kept in the repository (tests/<suite>/corpus/<target>/); run
// this after a format changes and commit what it writes.
#include "RecordFile.h"
#include "TestClips.h"
#include "store/CodecVfs.h"
#include "store/PageCodec.h"
#include "store/SQLiteCodec.h"
#include "tests/support/ClipHeader.h"
#include "zentrik.h"
#include "zk_wire.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tests folder from the command line. main sets it before any seed is written, and put builds
// every path beneath it.
std::string g_tests;

// Writes bytes to <tests>/<suite>/corpus/<target>/<name>, creating the folders as needed and
// replacing any existing seed of that name.
void put(const std::string &suite,
         const std::string &target,
         const std::string &name,
         const std::string &bytes)
{
    const fs::path dir = fs::path(g_tests) / suite / "corpus" / target;
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
}

// Raw object bytes in memory order, for the structs and numbers the fuzz targets read back the
// same way. This is only meaningful for trivially copyable T.
template<class T> std::string bytesOf(const T &value)
{
    return std::string(reinterpret_cast<const char *>(&value), sizeof value);
}

// A wire message is the bytes of the header from makeHeader followed by the body. The header
// records the body's size along with the type, both arguments and the flags.
std::string
message(uint16_t type, int32_t arg, int32_t arg2, const std::string &body, uint16_t flags = 0)
{
    zkw::Header h = zkw::makeHeader(type, arg, arg2, uint32_t(body.size()), 1, flags);
    return bytesOf(h) + body;
}

ZK_MediaHeader mediaHeader(const zentrik::record::MediaDescription &m)
{
    return simtest::headerOf(m, true);
}

// A few frames of the clip: small seeds, real payloads.
std::string frames(const Clip &clip, size_t count, bool platform)
{
    // For each of the first count clip frames the body is the platform id field (platform form
    // only), then the frame time as a double in milliseconds, then the payload. arg carries the
    // key flag, arg2 the frame index on the device wire (0 on the platform), and flags is 1 for
    // audio.
    std::string out;
    for (size_t i = 0; i < clip.frames.size() && i < count; ++i) {
        const ClipFrame &f = clip.frames[i];
        const double ms = 1.7e12 + double(f.timeMs);
        std::string body = platform ? zkw::idField("CA1") : std::string();
        body += bytesOf(ms);
        body.append(reinterpret_cast<const char *>(f.data.data()), f.data.size());
        out += message(platform ? zkw::PlatFrame : zkw::Frame,
                       f.keyFrame ? 1 : 0,
                       platform ? 0 : int32_t(i),
                       body,
                       f.isVideo ? 0 : 1);
    }
    return out;
}

// Several seeds chain more than one message in a single file, so the target has to parse them in
// sequence. The stream seed is a stream header, 12 frames and an end message.
void wireSeeds(const Clip &clip)
{
    const std::string t = "fuzz_zk_wire";
    put("zentrik", t, "login-camera", message(zkw::LoginAck, 0, 0, "kind=0\n"));
    put("zentrik",
        t,
        "login-recorder",
        message(zkw::LoginAck, 0, 0, "channels=16\nkind=1\nstates=1111000011110000\n")
                + message(zkw::Status, ZK_STATUS_CHANNEL_STATES, 0, "1111000011110000")
                + message(zkw::Message,
                          zkw::messageType(1012),
                          0,
                          "<RESPONSE_PARAM Model=\"NVR-16X\"/>"));
    // A refused login puts its status in arg and has an empty body.
    put("zentrik", t, "login-refused", message(zkw::LoginAck, ZK_STATUS_BAD_CREDENTIALS, 0, ""));
    put("zentrik",
        t,
        "reply-failed",
        message(zkw::Message, zkw::messageType(1021, -1), 0, "") + message(zkw::Pong, 0, 0, ""));
    put("zentrik",
        t,
        "stream",
        message(zkw::StreamHeader, 0, 0, bytesOf(mediaHeader(clip.media))) + frames(clip, 12, false)
                + message(zkw::StreamEnd, 0, 0, ""));
}

void searchSeeds()
{
    SearchDevInfo info;
    // Zeroing the whole struct first makes the seed bytes repeatable: padding and unset fields are
    // the same on every run.
    std::memset(&info, 0, sizeof info);
    std::strcpy(info.serial, "T-IPC-1");
    std::strcpy(info.type, "IPC-A1");
    std::strcpy(info.user, "admin");
    std::strcpy(info.ip, "127.0.0.5");
    std::strcpy(info.netmask, "255.0.0.0");
    std::strcpy(info.gateway, "127.0.0.1");
    info.cloudMarker = ZK_CLOUD_MARKER;
    std::strcpy(info.cloudId, "CA1");
    std::strcpy(info.channelName, "43414d");
    std::strcpy(info.fsVersion, "IPC_A1-2.0.5");
    put("zentrik", "fuzz_zk_search", "answer", message(zkw::SearchResult, 0, 0, bytesOf(info)));
    // The same answer with 1 in arg instead of 0.
    put("zentrik", "fuzz_zk_search", "bad-read", message(zkw::SearchResult, 1, 0, bytesOf(info)));
}

void platformSeeds(const Clip &clip)
{
    const std::string t = "fuzz_zk_platform";
    ZK_PlatformStreamHeader sh;
    std::memset(&sh, 0, sizeof sh);
    std::strcpy(sh.id, "CA1");
    sh.streamType = 257;
    std::strcpy(sh.video.name, "H264");
    sh.video.width = clip.media.width;
    sh.video.height = clip.media.height;
    sh.video.frameRate = 25;
    // The codec extra data is cut to the size of the struct's fixed field, and extraLength records
    // how much of it was kept.
    const size_t n = std::min(clip.media.videoExtra.size(), sizeof sh.video.extra);
    std::memcpy(sh.video.extra, clip.media.videoExtra.data(), n);
    sh.video.extraLength = int(n);
    std::strcpy(sh.audio.name, "AAC");
    sh.audio.sampleRate = clip.media.sampleRate;
    sh.audio.sampleBits = 16;
    sh.audio.channels = 1;
    put("zentrik",
        t,
        "watch",
        message(zkw::PlatMessage, ZK_PMSG_STREAM_HEADER, 0, bytesOf(sh)) + frames(clip, 12, true));
    // The replay header embeds the device media header and a text field; it is followed by 6
    // platform frames.
    ZK_CloudReplayHeader rh;
    std::memset(&rh, 0, sizeof rh);
    std::strcpy(rh.id, "CA1");
    std::strcpy(rh.text, "result=0 time=20261214093000");
    rh.media = mediaHeader(clip.media);
    put("zentrik",
        t,
        "replay",
        message(zkw::PlatMessage, ZK_PMSG_REPLAY_HEADER, 0, bytesOf(rh)) + frames(clip, 6, true));
    ZK_PlatformTalkReply talk;
    std::memset(&talk, 0, sizeof talk);
    std::strcpy(talk.id, "CA1");
    // A talk reply with result -1, seeding the refusal path.
    talk.result = -1;
    put("zentrik",
        t,
        "talk-refused",
        message(zkw::PlatMessage, ZK_PMSG_TALK_OPEN, 0, bytesOf(talk)));
    put("zentrik",
        t,
        "device-list",
        message(zkw::PlatMessage,
                ZK_PMSG_DEVICE_LIST,
                0,
                "<DeviceList><Device><DevId>CA1</DevId><DevName>Gate</DevName></Device></DeviceList>")
                + message(zkw::PlatMessage, ZK_PMSG_DEVICE_ONLINE, 0, zkw::idField("CA1")));
}

// Returns the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readWhole(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Builds its own 1-second clip with a key frame every 6 frames, records it into a temporary
// folder, reads back seed.mp4 (named through fileName) and then deletes the folder.
void recordSeeds()
{
    ClipParams params;
    params.seconds = 1;
    params.keyEvery = 6;
    const Clip &clip = testClip(params);
    const fs::path dir = fs::temp_directory_path() / "korvane-seeds";
    // Clearing the folder first means an earlier run's leftovers cannot end up in the seed.
    fs::remove_all(dir);
    zentrik::record::WriterOptions o;
    o.folder = dir.string();
    o.fileName = [] { return std::string("seed"); };
    zentrik::record::RecordWriter writer;
    writer.open(clip.media, o);
    // Half a second, two key frames: small seeds keep the fuzzer fast.
    for (const ClipFrame &f : clip.frames)
        if (f.timeMs < 500)
            writer.write(
                    f.isVideo, f.data.data(), f.data.size(), f.keyFrame, 1765000000000 + f.timeMs);
    writer.close();
    const std::string whole = readWhole((dir / "seed.mp4").string());
    fs::remove_all(dir);
    put("zentrik_record", "fuzz_RecordReader", "whole.mp4", whole);
    // Cut copies (the first two thirds, the first 1200 bytes and the first third) seed the reader
    // with files that end early at different points.
    put("zentrik_record", "fuzz_RecordReader", "cut.mp4", whole.substr(0, whole.size() * 2 / 3));
    put("zentrik_record", "fuzz_RecordReader", "head.mp4", whole.substr(0, 1200));
    put("zentrik_record",
        "fuzz_RecordReader",
        "cut-in-header.mp4",
        whole.substr(0, whole.size() / 3));
}

void storeSeeds()
{
    // Pages: selector, op, page number, size code, flags, key length, key, page.
    std::string page(4096, '\0');
    // i * 7 wraps within a char, so the page holds varied bytes rather than a single repeated
    // value.
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = char(i * 7);
    const auto pageSeed = [&page](uint8_t op, uint32_t pageNo, uint8_t flags) {
        // Selector 1 marks a page seed. The op, the page number as raw bytes, size code 3 and the
        // flags follow, then key length 6, the 6 key bytes and the 4096-byte page.
        return std::string(1, '\1') + char(op) + bytesOf(pageNo) + char(3) + char(flags) + char(6)
               + "korvan" + page;
    };
    put("store", "fuzz_PageCodec", "write-page", pageSeed(PageCodecOpWriteDb, 7, 7));
    put("store", "fuzz_PageCodec", "read-page1", pageSeed(PageCodecOpReadDb, 1, 3));
    put("store", "fuzz_PageCodec", "journal", pageSeed(PageCodecOpWriteJournal, 2, 3));

    // A small encrypted database, written through the codec.
    const fs::path dir = fs::temp_directory_path() / "korvane-seed-db";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "Korvane.db").string();
    sqlite3_initialize();
    // The codec VFS is registered after sqlite3_initialize and before the open, so the new
    // database is written through the codec.
    codecVfsRegister();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The key is set right after opening, before any statement touches the file; 6 is the key's
    // length in bytes.
    sqlite3_key(db, "korvan", 6);
    // page_size must come before the table is created to take effect. 512 keeps the seed file
    // small.
    sqlite3_exec(db,
                 "PRAGMA page_size = 512; CREATE TABLE t(a TEXT); INSERT INTO t VALUES('x');",
                 nullptr,
                 nullptr,
                 nullptr);
    sqlite3_close_v2(db);
    const std::string file = readWhole(path);
    fs::remove_all(dir);
    // Selector 0 seeds a whole database file as a key length byte, the key, then the file. The
    // wrong-key variant pairs the same file with a different 5-byte key.
    put("store", "fuzz_PageCodec", "database", std::string(1, '\0') + char(6) + "korvan" + file);
    put("store",
        "fuzz_PageCodec",
        "database-wrong-key",
        std::string(1, '\0') + char(5) + "wrong" + file);
}

// The first byte of each client seed selects the payload kind, 0 to 6 here, and the rest is that
// kind's payload.
void clientSeeds(const Clip &clip)
{
    const std::string t = "fuzz_ClientPayloads";
    put("device", t, "status23", std::string(1, '\0') + char(1) + char(1) + std::string(168, 'S'));
    put("device",
        t,
        "status-text",
        std::string(1, '\0') + char(0) + bytesOf(int(ZK_STATUS_DOWNLOAD_POS)) + char(0)
                + "<RESPONSE_PARAM DownloadPos=\"40\"/>");
    ZK_PlatformStreamHeader sh;
    std::memset(&sh, 0, sizeof sh);
    std::strcpy(sh.id, "CA1");
    sh.streamType = 257;
    std::strcpy(sh.video.name, "H264");
    sh.audio.sampleRate = 16000;
    sh.audio.channels = 1;
    put("device", t, "platform-8196", std::string(1, '\1') + char(0) + bytesOf(sh));
    put("device", t, "media-header", std::string(1, '\2') + bytesOf(mediaHeader(clip.media)));
    put("device", t, "channels", std::string(1, '\3') + "1101100000000000");
    put("device",
        t,
        "month-3016",
        std::string(1, '\4') + char(0)
                + "<RESPONSE_PARAM Time=\"202612\" ChannelId=\"1\" RecordData=\"1100000000000000000000000000011\"/>");
    put("device",
        t,
        "month-8268",
        std::string(1, '\4') + char(1) + zkw::idField("CA1") + std::string(4, '\0')
                + "202612:1100000000000000000000000000011");
    std::string map(1440, 'C');
    // Each replace swaps a range for the same number of characters, so the map stays 1440 long:
    // 120 'A' from index 60 and 30 'I' from index 600.
    map.replace(60, 120, 120, 'A');
    map.replace(600, 30, 30, 'I');
    put("device",
        t,
        "day-8251",
        std::string(1, '\5') + char(0) + zkw::idField("CA1") + std::string(4, '\0') + map);
    put("device", t, "frame-time", std::string(1, '\6') + bytesOf(1.7e12));
}

void playerSeeds(const Clip &clip)
{
    // Byte 0 picks the header form (0: the device header's video part), then
    // the header, then frames each with a one-byte length.
    ZK_MediaHeader h = mediaHeader(clip.media);
    std::string seed(1, '\0');
    seed += std::string(reinterpret_cast<const char *>(&h.video), sizeof h.video);
    for (size_t i = 0; i < clip.frames.size() && i < 8; ++i) {
        const ClipFrame &f = clip.frames[i];
        // Only video frames among the first 8 clip frames go into the seed.
        if (!f.isVideo)
            continue;
        // Frames longer than 255 bytes are split into chunks, each with its own length byte; for
        // example, a 600-byte frame becomes chunks of 255, 255 and 90.
        for (size_t at = 0; at < f.data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, f.data.size() - at);
            seed += char(n);
            seed.append(reinterpret_cast<const char *>(f.data.data() + at), n);
        }
    }
    put("ombrel", "fuzz_OmbrelStream", "h264", seed);
}

} // namespace

int main(int argc, char **argv)
{
    // Exactly one argument, the tests folder, is required; anything else prints usage and exits 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <source folder>/tests\n", argv[0]);
        return 2;
    }
    g_tests = argv[1];
    ClipParams params;
    params.seconds = 1;
    // One 1-second clip is shared by the wire, platform, client and player seeds. recordSeeds
    // builds its own clip with keyEvery set to 6.
    const Clip &clip = testClip(params);
    wireSeeds(clip);
    searchSeeds();
    platformSeeds(clip);
    recordSeeds();
    storeSeeds();
    clientSeeds(clip);
    playerSeeds(clip);
    std::printf("seeds written under %s\n", g_tests.c_str());
    return 0;
}
