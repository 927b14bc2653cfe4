#include "store/CodecVfs.h"

#include "store/PageCodec.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

enum class FileKind { MainDb, MainJournal, Other };

// Where the main journal's write sequence stands: a record is a 4-byte page
// number, the page, and a 4-byte checksum, written in that order.
enum class JournalState { Idle, HavePageNo, AwaitChecksum };

struct CodecFile
{
    sqlite3_file base;  // pMethods = kCodecIoMethods
    sqlite3_file *real; // the default VFS's file, allocated right behind this struct
    FileKind kind;
    const char *name;          // the name SQLite passed to xOpen (main db: its key in g_mainFiles)
    PageCodec *codec;          // main db only: owned, freed on close
    CodecFile *mainDb;         // journal only: the database it belongs to
    uint8_t *readBuffer;       // main db only: one page for partial reads
    int lastPageSize;          // main db only: size of the last whole-page I/O
    JournalState journalState; // journal only
    sqlite3_int64 pageOffset;  // journal only: where the expected page / checksum goes
    uint32_t pageNo;           // journal only: page number of the record being written
};

sqlite3_vfs *g_realVfs = nullptr; // set once in codecVfsRegister
sqlite3_vfs g_codecVfs;           // immutable after codecVfsRegister
std::once_flag g_vfsOnce;

// Open main database files, so that a journal can find its database by the
// database name pointer SQLite shares between them. Guarded by g_mainFilesMutex.
std::mutex g_mainFilesMutex;
std::vector<CodecFile *> g_mainFiles;

bool isPageSize(int n)
{
    return n >= 512 && n <= kPageCodecMaxPageBytes && (n & (n - 1)) == 0;
}

uint32_t getBe32(const uint8_t *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

CodecFile *asCodecFile(sqlite3_file *f)
{
    return reinterpret_cast<CodecFile *>(f);
}

PageCodec *activeCodec(CodecFile *f)
{
    CodecFile *db = f->kind == FileKind::MainDb ? f : f->mainDb;
    if (!db || !db->codec || !db->codec->encrypted)
        return nullptr;
    return db->codec;
}

// Page size of the database: bytes 16-17 of page 1 stay plain in the file.
int databasePageSize(CodecFile *f)
{
    uint8_t header[2] = {};
    if (f->real->pMethods->xRead(f->real, header, 2, 16) == SQLITE_OK) {
        const int size = header[0] << 8 | header[1];
        const int pageSize = size == 1 ? 65536 : size;
        if (isPageSize(pageSize))
            return pageSize;
    }
    return f->lastPageSize;
}

int codecClose(sqlite3_file *file)
{
    CodecFile *f = asCodecFile(file);
    int rc = SQLITE_OK;
    if (f->real->pMethods)
        rc = f->real->pMethods->xClose(f->real);
    if (f->kind == FileKind::MainDb) {
        std::lock_guard<std::mutex> lock(g_mainFilesMutex);
        g_mainFiles.erase(std::remove(g_mainFiles.begin(), g_mainFiles.end(), f),
                          g_mainFiles.end());
    }
    pageCodecFree(f->codec);
    f->codec = nullptr;
    delete[] f->readBuffer;
    f->readBuffer = nullptr;
    return rc;
}

int readMainDb(CodecFile *f, PageCodec *codec, uint8_t *out, int amount, sqlite3_int64 offset)
{
    sqlite3_file *real = f->real;
    if (isPageSize(amount) && offset % amount == 0) {
        const int rc = real->pMethods->xRead(real, out, amount, offset);
        if (rc != SQLITE_OK)
            return rc; // short reads come back zero-filled; there is nothing to decrypt
        f->lastPageSize = amount;
        codec->pageSize = amount;
        pageCodecCallback(codec, out, uint32_t(offset / amount + 1), PageCodecOpReadDb);
        return SQLITE_OK;
    }
    // Part of a page (or pages): decrypt each whole page and copy the slice.
    const int pageSize = databasePageSize(f);
    if (pageSize <= 0)
        return real->pMethods->xRead(real, out, amount, offset);
    if (!f->readBuffer)
        f->readBuffer = new uint8_t[kPageCodecMaxPageBytes];
    int result = SQLITE_OK;
    sqlite3_int64 pos = offset;
    const sqlite3_int64 end = offset + amount;
    while (pos < end) {
        const sqlite3_int64 pageStart = pos - pos % pageSize;
        const int inPage = int(pos - pageStart);
        const int take = int(std::min<sqlite3_int64>(end - pos, pageSize - inPage));
        int rc = real->pMethods->xRead(real, f->readBuffer, pageSize, pageStart);
        if (rc == SQLITE_OK) {
            codec->pageSize = pageSize;
            pageCodecCallback(
                    codec, f->readBuffer, uint32_t(pageStart / pageSize + 1), PageCodecOpReadDb);
        } else if (rc == SQLITE_IOERR_SHORT_READ) {
            // A page cut short by the end of the file is handed out as it stands.
            result = rc;
        } else {
            return rc;
        }
        memcpy(out + (pos - offset), f->readBuffer + inPage, size_t(take));
        pos += take;
    }
    return result;
}

int codecRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    CodecFile *f = asCodecFile(file);
    sqlite3_file *real = f->real;
    PageCodec *codec = f->kind == FileKind::Other ? nullptr : activeCodec(f);
    if (!codec)
        return real->pMethods->xRead(real, buffer, amount, offset);
    auto *out = static_cast<uint8_t *>(buffer);
    if (f->kind == FileKind::MainDb)
        return readMainDb(f, codec, out, amount, offset);

    // Journal: a page-sized read is the page of a record whose number precedes it.
    const int rc = real->pMethods->xRead(real, buffer, amount, offset);
    if (rc != SQLITE_OK || !isPageSize(amount) || offset < 4)
        return rc;
    uint8_t pageNoBytes[4];
    if (real->pMethods->xRead(real, pageNoBytes, 4, offset - 4) != SQLITE_OK)
        return rc;
    const uint32_t pageNo = getBe32(pageNoBytes);
    if (pageNo == 0)
        return rc;
    codec->pageSize = amount;
    pageCodecCallback(codec, out, pageNo, PageCodecOpReadJournal);
    return rc;
}

int codecWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    CodecFile *f = asCodecFile(file);
    sqlite3_file *real = f->real;
    PageCodec *codec = f->kind == FileKind::Other ? nullptr : activeCodec(f);
    if (!codec) {
        f->journalState = JournalState::Idle;
        return real->pMethods->xWrite(real, buffer, amount, offset);
    }
    void *page = const_cast<void *>(buffer);

    if (f->kind == FileKind::MainDb) {
        if (!isPageSize(amount) || offset % amount != 0) {
            // The pager writes whole pages only; anything else would reach the
            // file in the clear.
            return SQLITE_IOERR_WRITE;
        }
        f->lastPageSize = amount;
        codec->pageSize = amount;
        void *out
                = pageCodecCallback(codec, page, uint32_t(offset / amount + 1), PageCodecOpWriteDb);
        return real->pMethods->xWrite(real, out, amount, offset);
    }

    // Journal: follow the record sequence page number / page / checksum.
    if (amount == 4) {
        if (f->journalState == JournalState::AwaitChecksum && offset == f->pageOffset) {
            f->journalState = JournalState::Idle;
        } else {
            f->journalState = JournalState::HavePageNo;
            f->pageOffset = offset + 4;
            f->pageNo = getBe32(static_cast<const uint8_t *>(buffer));
        }
        return real->pMethods->xWrite(real, buffer, amount, offset);
    }
    if (f->journalState == JournalState::HavePageNo && offset == f->pageOffset && isPageSize(amount)
        && f->pageNo != 0) {
        codec->pageSize = amount;
        void *out = pageCodecCallback(codec, page, f->pageNo, PageCodecOpWriteJournal);
        f->journalState = JournalState::AwaitChecksum;
        f->pageOffset = offset + amount;
        return real->pMethods->xWrite(real, out, amount, offset);
    }
    f->journalState = JournalState::Idle;
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int codecTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    CodecFile *f = asCodecFile(file);
    f->journalState = JournalState::Idle;
    return f->real->pMethods->xTruncate(f->real, size);
}

int codecSync(sqlite3_file *file, int flags)
{
    return asCodecFile(file)->real->pMethods->xSync(asCodecFile(file)->real, flags);
}

int codecFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return asCodecFile(file)->real->pMethods->xFileSize(asCodecFile(file)->real, size);
}

int codecLock(sqlite3_file *file, int level)
{
    return asCodecFile(file)->real->pMethods->xLock(asCodecFile(file)->real, level);
}

int codecUnlock(sqlite3_file *file, int level)
{
    return asCodecFile(file)->real->pMethods->xUnlock(asCodecFile(file)->real, level);
}

int codecCheckReservedLock(sqlite3_file *file, int *out)
{
    return asCodecFile(file)->real->pMethods->xCheckReservedLock(asCodecFile(file)->real, out);
}

int codecFileControl(sqlite3_file *file, int op, void *arg)
{
    return asCodecFile(file)->real->pMethods->xFileControl(asCodecFile(file)->real, op, arg);
}

int codecSectorSize(sqlite3_file *file)
{
    return asCodecFile(file)->real->pMethods->xSectorSize(asCodecFile(file)->real);
}

int codecDeviceCharacteristics(sqlite3_file *file)
{
    // No batch-atomic writes: every page must pass through xWrite with the journal.
    return asCodecFile(file)->real->pMethods->xDeviceCharacteristics(asCodecFile(file)->real)
           & ~SQLITE_IOCAP_BATCH_ATOMIC;
}

const sqlite3_io_methods kCodecIoMethods = {
        1, // no shared memory (WAL) and no memory mapping past the codec
        codecClose,
        codecRead,
        codecWrite,
        codecTruncate,
        codecSync,
        codecFileSize,
        codecLock,
        codecUnlock,
        codecCheckReservedLock,
        codecFileControl,
        codecSectorSize,
        codecDeviceCharacteristics,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
};

CodecFile *findMainFile(const char *dbName)
{
    std::lock_guard<std::mutex> lock(g_mainFilesMutex);
    for (CodecFile *f : g_mainFiles) {
        if (f->name == dbName)
            return f;
    }
    return nullptr;
}

int codecOpen(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    CodecFile *f = asCodecFile(file);
    memset(f, 0, sizeof *f);
    f->real = reinterpret_cast<sqlite3_file *>(f + 1);
    f->name = name;
    if (flags & SQLITE_OPEN_MAIN_DB)
        f->kind = FileKind::MainDb;
    else if (flags & SQLITE_OPEN_MAIN_JOURNAL)
        f->kind = FileKind::MainJournal;
    else
        f->kind = FileKind::Other;

    if (name && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL))) {
        CodecFile *db = findMainFile(sqlite3_filename_database(name));
        if (flags & SQLITE_OPEN_WAL) {
            // WAL frames would bypass the codec.
            if (db && db->codec && db->codec->encrypted)
                return SQLITE_CANTOPEN;
        } else {
            f->mainDb = db;
        }
    }

    const int rc = g_realVfs->xOpen(g_realVfs, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite calls xClose only when pMethods is set.
        if (f->real->pMethods)
            f->real->pMethods->xClose(f->real);
        file->pMethods = nullptr;
        return rc;
    }
    file->pMethods = &kCodecIoMethods;
    if (f->kind == FileKind::MainDb) {
        std::lock_guard<std::mutex> lock(g_mainFilesMutex);
        g_mainFiles.push_back(f);
    }
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return g_realVfs->xDelete(g_realVfs, name, syncDir);
}
int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return g_realVfs->xAccess(g_realVfs, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return g_realVfs->xFullPathname(g_realVfs, name, size, out);
}
void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return g_realVfs->xDlOpen(g_realVfs, name);
}
void vfsDlError(sqlite3_vfs *, int size, char *out)
{
    g_realVfs->xDlError(g_realVfs, size, out);
}
void (*vfsDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return g_realVfs->xDlSym(g_realVfs, handle, symbol);
}
void vfsDlClose(sqlite3_vfs *, void *handle)
{
    g_realVfs->xDlClose(g_realVfs, handle);
}
int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return g_realVfs->xRandomness(g_realVfs, size, out);
}
int vfsSleep(sqlite3_vfs *, int micros)
{
    return g_realVfs->xSleep(g_realVfs, micros);
}
int vfsCurrentTime(sqlite3_vfs *, double *out)
{
    return g_realVfs->xCurrentTime(g_realVfs, out);
}
int vfsGetLastError(sqlite3_vfs *, int size, char *out)
{
    return g_realVfs->xGetLastError ? g_realVfs->xGetLastError(g_realVfs, size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return g_realVfs->xCurrentTimeInt64(g_realVfs, out);
}

} // namespace

const char *codecVfsName()
{
    return "korvane-codec";
}

int codecVfsRegister()
{
    std::call_once(g_vfsOnce, [] {
        g_realVfs = sqlite3_vfs_find("unix");
        if (!g_realVfs)
            g_realVfs = sqlite3_vfs_find(nullptr);
        if (!g_realVfs)
            return;
        memset(&g_codecVfs, 0, sizeof g_codecVfs);
        g_codecVfs.iVersion = 2;
        g_codecVfs.szOsFile = int(sizeof(CodecFile)) + g_realVfs->szOsFile;
        g_codecVfs.mxPathname = g_realVfs->mxPathname;
        g_codecVfs.zName = codecVfsName();
        g_codecVfs.xOpen = codecOpen;
        g_codecVfs.xDelete = vfsDelete;
        g_codecVfs.xAccess = vfsAccess;
        g_codecVfs.xFullPathname = vfsFullPathname;
        g_codecVfs.xDlOpen = vfsDlOpen;
        g_codecVfs.xDlError = vfsDlError;
        g_codecVfs.xDlSym = vfsDlSym;
        g_codecVfs.xDlClose = vfsDlClose;
        g_codecVfs.xRandomness = vfsRandomness;
        g_codecVfs.xSleep = vfsSleep;
        g_codecVfs.xCurrentTime = vfsCurrentTime;
        g_codecVfs.xGetLastError = vfsGetLastError;
        g_codecVfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    });
    if (!g_realVfs)
        return SQLITE_ERROR;
    return sqlite3_vfs_register(&g_codecVfs, 1);
}

bool codecVfsIsCodecFile(sqlite3_file *file)
{
    return file && file->pMethods == &kCodecIoMethods
           && asCodecFile(file)->kind == FileKind::MainDb;
}

PageCodec *codecVfsCodec(sqlite3_file *file)
{
    return codecVfsIsCodecFile(file) ? asCodecFile(file)->codec : nullptr;
}

void codecVfsSetCodec(sqlite3_file *file, PageCodec *codec)
{
    if (!codecVfsIsCodecFile(file))
        return;
    CodecFile *f = asCodecFile(file);
    if (f->codec != codec)
        pageCodecFree(f->codec);
    f->codec = codec;
}
