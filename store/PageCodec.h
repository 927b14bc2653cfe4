// Page encryption of the local database file: a 16-byte key derived from the
// database key, a per-page AES-128 key and IV derived from the page number, one
// AES-128-CBC run per page, and a layout of page 1 that keeps the header fields
// SQLite reads before decryption (bytes 16-23) in the clear. The format is the
// AES-128 page format of the wxSQLite3 encryption extension, so a file written
// by either opens with the other under the same key.
//
// The codec runs inside SQLite's I/O path (CodecVfs) under the connection's
// mutex; one codec is never used by two threads at once.
#pragma once

#include <cstdint>

constexpr int kPageCodecKeyBytes = 16;
constexpr int kPageCodecMaxPageBytes = 65536;

// Operation codes of pageCodecCallback, as the pager used to pass them.
enum PageCodecOp : int {
    PageCodecOpReload = 0,       // page reloaded from the file
    PageCodecOpReadJournal = 2,  // page read back from a journal
    PageCodecOpReadDb = 3,       // page read from the database file
    PageCodecOpWriteDb = 6,      // page about to be written to the database file
    PageCodecOpWriteJournal = 7, // page about to be written to the journal
};

struct PageCodec
{
    bool encrypted = false;
    bool hasReadKey = false;
    uint8_t readKey[kPageCodecKeyBytes] = {};
    bool hasWriteKey = false;
    uint8_t writeKey[kPageCodecKeyBytes] = {};
    // Page size of the I/O in progress; the file layer sets it before each call
    // (it stands in for the B-tree through which the pager's codec learned it).
    int pageSize = 0;
    // Encrypted copy of a page being written; the caller's page stays plain.
    uint8_t *pageBuffer = nullptr;
};

// Allocates the page buffer and clears the three flags.
void pageCodecInit(PageCodec *codec);
// Copies flags, keys and page size of source (not its buffer).
void pageCodecClone(PageCodec *codec, const PageCodec *source);
void pageCodecFree(PageCodec *codec);

enum class PageCodecKeyCopy { ReadToWrite, WriteToRead };
void pageCodecCopyKey(PageCodec *codec, PageCodecKeyCopy direction);
void pageCodecSetWriteKey(PageCodec *codec, const void *password, int length);

// Password bytes -> 16-byte key (MD5 / RC4 scheme of the PDF standard security handler).
void pageCodecPasswordKey(const void *password, int length, uint8_t key[kPageCodecKeyBytes]);
// MD5(key || page number LE32 || "sAlT").
void pageCodecPageKey(const uint8_t key[kPageCodecKeyBytes], uint32_t pageNo, uint8_t out[16]);
// MD5 of four outputs of the Schrage-method generator seeded with page number + 1.
void pageCodecPageIv(uint32_t pageNo, uint8_t out[16]);

// One CBC run in place over data (length a multiple of 16).
void pageCodecCipher(PageCodec *codec,
                     uint32_t pageNo,
                     bool encrypt,
                     const uint8_t key[kPageCodecKeyBytes],
                     uint8_t *data,
                     int length);
enum class PageCodecKey { Write, Read };
void pageCodecEncrypt(
        PageCodec *codec, uint32_t pageNo, uint8_t *data, int length, PageCodecKey which);
void pageCodecDecrypt(PageCodec *codec, uint32_t pageNo, uint8_t *data, int length);

// Returns the page to use: data itself (decrypted in place or untouched) or the
// codec's page buffer holding the encrypted copy.
void *pageCodecCallback(PageCodec *codec, void *data, uint32_t pageNo, int op);
