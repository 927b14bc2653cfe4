// Fuzz target: the database page codec on random pages (any page number,
// page size, operation and key), and now and then random bytes opened as an
// encrypted database through the codec's file layer, as a damaged
// Korvane.db would be.
// Pages written and read back under the same key must come back unchanged.
#include "FuzzInput.h"
#include "store/CodecVfs.h"
#include "store/PageCodec.h"
#include "store/SQLiteCodec.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string g_dbPath; // one scratch file, rewritten for every database input

void pages(FuzzInput &in)
{
    const uint8_t op = in.take<uint8_t>();
    const uint32_t pageNo = in.take<uint32_t>();
    const uint8_t sizeCode = in.take<uint8_t>();
    const uint8_t flags = in.take<uint8_t>();
    const std::string password = in.takeBytes(in.take<uint8_t>() % 48);
    // Page sizes as SQLite uses them, and now and then any size at all.
    int pageSize = 512 << (sizeCode % 8);
    if (sizeCode & 0x80)
        pageSize = 1 + int(in.take<uint16_t>()) % kPageCodecMaxPageBytes;

    // One codec for every input, as a connection keeps its codec from page
    // to page; init clears its flags and keeps the page buffer.
    static PageCodec *const codec = new PageCodec;
    pageCodecInit(codec);
    codec->encrypted = (flags & 1) != 0;
    codec->hasReadKey = (flags & 2) != 0;
    codec->hasWriteKey = (flags & 4) != 0;
    codec->pageSize = pageSize;
    pageCodecPasswordKey(password.data(), int(password.size()), codec->readKey);
    pageCodecCopyKey(codec, PageCodecKeyCopy::ReadToWrite);
    if (flags & 8)
        pageCodecSetWriteKey(codec, "other", 5);

    std::vector<uint8_t> page(size_t(pageSize), 0);
    const std::string bytes = in.rest();
    std::memcpy(page.data(), bytes.data(), std::min(bytes.size(), page.size()));
    const std::vector<uint8_t> original = page;

    void *out = pageCodecCallback(codec, page.data(), pageNo, op % 8);
    // The round trip: a page written under the read key (journal) or the
    // same write key decrypts to what it was. Page 1 keeps its plain header
    // bytes only when they are a valid header, so it is left out here.
    const bool sameKey = codec->hasReadKey && !(flags & 8);
    if (codec->encrypted && sameKey && pageNo != 1 && pageSize % 16 == 0
        && (op % 8 == PageCodecOpWriteJournal
            || (op % 8 == PageCodecOpWriteDb && codec->hasWriteKey))) {
        std::vector<uint8_t> back(static_cast<uint8_t *>(out),
                                  static_cast<uint8_t *>(out) + pageSize);
        pageCodecCallback(codec, back.data(), pageNo, PageCodecOpReadDb);
        if (back != original)
            __builtin_trap();
    }
}

void database(FuzzInput &in)
{
    const std::string key = in.takeBytes(in.take<uint8_t>() % 24);
    const std::string file = in.rest();
    FILE *f = std::fopen(g_dbPath.c_str(), "wb");
    if (!f)
        return;
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    unlink((g_dbPath + "-journal").c_str());

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(g_dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && (key.empty() || sqlite3_key(db, key.data(), int(key.size())) == SQLITE_OK)) {
        sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA quick_check(4)", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}

} // namespace

std::string g_dbFolder;

void removeScratch()
{
    unlink(g_dbPath.c_str());
    unlink((g_dbPath + "-journal").c_str());
    rmdir(g_dbFolder.c_str());
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char dir[] = "/tmp/fuzz-store-XXXXXX";
    if (mkdtemp(dir)) {
        g_dbFolder = dir;
        g_dbPath = g_dbFolder + "/Korvane.db";
        std::atexit(removeScratch);
    }
    sqlite3_initialize();
    codecVfsRegister();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    // Selector 0 (one input in 64) is a whole database file, the rest pages:
    // opening a database costs a hundred times a page.
    if ((in.take<uint8_t>() & 63) == 0)
        database(in);
    else
        pages(in);
    return 0;
}
