/*
 * Implements the page cipher. A password becomes a 16-byte database key through MD5 and RC4
 * rounds, each page number yields its own AES-128 key and IV, and each page goes through
 * AES-128-CBC in place. pageCodecCallback is the per-page entry point of the file layer: it
 * decrypts reads in place and encrypts writes into a copy in pageBuffer. The codec's flags decide
 * which key, if any, an operation uses, and page 1 gets a layout that keeps its bytes 16-23
 * readable on disk.
 */
#include "store/PageCodec.h"

#include <cstring>
#include <nettle/aes.h>
#include <nettle/arcfour.h>
#include <nettle/cbc.h>
#include <nettle/md5.h>

namespace {

// Padding string of the PDF standard security handler.
const uint8_t kPadding[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                              0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                              0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

const uint8_t kPageSalt[4] = {'s', 'A', 'l', 'T'};

const char kSqliteHeader[16] = "SQLite format 3"; // 15 characters and the zero byte

void md5(const uint8_t *data, size_t length, uint8_t out[MD5_DIGEST_SIZE])
{
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, length, data);
    md5_digest(&ctx, MD5_DIGEST_SIZE, out);
}

void md5Rounds(uint8_t digest[MD5_DIGEST_SIZE], int rounds)
{
    for (int k = 0; k < rounds; ++k)
        md5(digest, MD5_DIGEST_SIZE, digest);
}

// Clamps the length to 0..32 and fills the rest from kPadding; e.g. length 5 gives the 5 password
// bytes then the first 27 padding bytes, and length 40 takes only the first 32 password bytes.
void padPassword(const uint8_t *password, int length, uint8_t out[32])
{
    const int n = length < 0 ? 0 : (length > 32 ? 32 : length);
    if (n > 0)
        memcpy(out, password, size_t(n));
    memcpy(out + n, kPadding, size_t(32 - n));
}

void putLe32(uint8_t *out, uint32_t v)
{
    out[0] = uint8_t(v);
    out[1] = uint8_t(v >> 8);
    out[2] = uint8_t(v >> 16);
    out[3] = uint8_t(v >> 24);
}

// Checks that plain bytes 16-23 look like an SQLite header: a big-endian page size at 16-17, where
// 1 means 65536 and 0x10 0x00 means 4096, that is a power of two from 512 to 65536, and the fixed
// payload-fraction bytes at 21-23.
bool validPage1Header(const uint8_t *page)
{
    const unsigned size = unsigned(page[16]) << 8 | page[17];
    const unsigned pageSize = size == 1 ? 65536u : size;
    const bool powerOfTwo
            = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    return powerOfTwo && page[21] == 64 && page[22] == 32 && page[23] == 32;
}

} // namespace

void pageCodecInit(PageCodec *codec)
{
    codec->encrypted = false;
    codec->hasReadKey = false;
    codec->hasWriteKey = false;
    codec->pageSize = 0;
    // The buffer is allocated only when absent, so a second init resets flags and page size and
    // keeps it.
    if (!codec->pageBuffer)
        codec->pageBuffer = new uint8_t[kPageCodecMaxPageBytes + 24];
}

void pageCodecClone(PageCodec *codec, const PageCodec *source)
{
    codec->encrypted = source->encrypted;
    codec->hasReadKey = source->hasReadKey;
    codec->hasWriteKey = source->hasWriteKey;
    memcpy(codec->readKey, source->readKey, sizeof codec->readKey);
    memcpy(codec->writeKey, source->writeKey, sizeof codec->writeKey);
    codec->pageSize = source->pageSize;
}

void pageCodecFree(PageCodec *codec)
{
    if (!codec)
        return;
    memset(codec->readKey, 0, sizeof codec->readKey);
    memset(codec->writeKey, 0, sizeof codec->writeKey);
    delete[] codec->pageBuffer;
    delete codec;
}

void pageCodecCopyKey(PageCodec *codec, PageCodecKeyCopy direction)
{
    if (direction == PageCodecKeyCopy::ReadToWrite)
        memcpy(codec->writeKey, codec->readKey, sizeof codec->writeKey);
    else
        memcpy(codec->readKey, codec->writeKey, sizeof codec->readKey);
}

void pageCodecSetWriteKey(PageCodec *codec, const void *password, int length)
{
    pageCodecPasswordKey(password, length, codec->writeKey);
}

void pageCodecPasswordKey(const void *password, int length, uint8_t key[kPageCodecKeyBytes])
{
    uint8_t userPad[32];
    uint8_t ownerPad[32];
    uint8_t ownerKey[32];
    uint8_t digest[MD5_DIGEST_SIZE];
    // A null password counts as empty whatever length says; the owner password is always empty, so
    // ownerPad is kPadding alone.
    padPassword(static_cast<const uint8_t *>(password), password ? length : 0, userPad);
    padPassword(nullptr, 0, ownerPad);

    // Owner key: RC4 of the user pad under 20 variants of the owner pad's digest.
    md5(ownerPad, sizeof ownerPad, digest);
    md5Rounds(digest, 50);
    memcpy(ownerKey, userPad, sizeof ownerKey);
    // Twenty RC4 passes over the same 32 bytes; pass i uses the digest with each byte XORed with
    // i, so pass 0 uses it unchanged.
    for (int i = 0; i < 20; ++i) {
        uint8_t rc4Key[MD5_DIGEST_SIZE];
        for (int j = 0; j < MD5_DIGEST_SIZE; ++j)
            rc4Key[j] = uint8_t(digest[j] ^ i);
        arcfour_ctx rc4;
        arcfour_set_key(&rc4, sizeof rc4Key, rc4Key);
        arcfour_crypt(&rc4, sizeof ownerKey, ownerKey, ownerKey);
    }

    uint8_t both[64];
    memcpy(both, userPad, 32);
    memcpy(both + 32, ownerKey, 32);
    md5(both, sizeof both, digest);
    md5Rounds(digest, 50);
    memcpy(key, digest, kPageCodecKeyBytes);
}

void pageCodecPageKey(const uint8_t key[kPageCodecKeyBytes], uint32_t pageNo, uint8_t out[16])
{
    uint8_t input[kPageCodecKeyBytes + 8];
    memcpy(input, key, kPageCodecKeyBytes);
    putLe32(input + kPageCodecKeyBytes, pageNo);
    memcpy(input + kPageCodecKeyBytes + 4, kPageSalt, 4);
    md5(input, sizeof input, out);
}

void pageCodecPageIv(uint32_t pageNo, uint8_t out[16])
{
    // Multiplicative congruential generator, multiplier 40692, modulus
    // 2147483399, in 32-bit arithmetic by Schrage's method.
    uint8_t seedBytes[16];
    // Schrage's split works because 40692 * 52774 + 3791 = 2147483399, which keeps both products
    // within int32. Each of the four outputs fills 4 bytes of the seed.
    int32_t z = int32_t(pageNo + 1);
    for (int i = 0; i < 4; ++i) {
        const int32_t k = z / 52774;
        z = 40692 * (z - k * 52774) - k * 3791;
        if (z < 0)
            z += 2147483399;
        putLe32(seedBytes + 4 * i, uint32_t(z));
    }
    md5(seedBytes, sizeof seedBytes, out);
}

void pageCodecCipher(PageCodec *,
                     uint32_t pageNo,
                     bool encrypt,
                     const uint8_t key[kPageCodecKeyBytes],
                     uint8_t *data,
                     int length)
{
    if (length <= 0)
        return;
    uint8_t pageKey[16];
    uint8_t iv[AES_BLOCK_SIZE];
    pageCodecPageKey(key, pageNo, pageKey);
    pageCodecPageIv(pageNo, iv);
    aes128_ctx aes;
    // Rounds down to whole AES blocks: a length of 100 ciphers 96 bytes and leaves the last 4
    // untouched.
    const size_t bytes = size_t(length) & ~size_t(AES_BLOCK_SIZE - 1);
    if (encrypt) {
        aes128_set_encrypt_key(&aes, pageKey);
        cbc_encrypt(&aes,
                    reinterpret_cast<nettle_cipher_func *>(aes128_encrypt),
                    AES_BLOCK_SIZE,
                    iv,
                    bytes,
                    data,
                    data);
    } else {
        aes128_set_decrypt_key(&aes, pageKey);
        cbc_decrypt(&aes,
                    reinterpret_cast<nettle_cipher_func *>(aes128_decrypt),
                    AES_BLOCK_SIZE,
                    iv,
                    bytes,
                    data,
                    data);
    }
    memset(pageKey, 0, sizeof pageKey);
    memset(&aes, 0, sizeof aes);
}

void pageCodecEncrypt(
        PageCodec *codec, uint32_t pageNo, uint8_t *data, int length, PageCodecKey which)
{
    const uint8_t *key = which == PageCodecKey::Write ? codec->writeKey : codec->readKey;
    if (pageNo != 1 || length < 32) {
        pageCodecCipher(codec, pageNo, true, key, data, length);
        return;
    }
    // Page 1 is ciphered as two runs, over bytes 0-15 and 16 onward. The encrypted bytes 16-23 are
    // then moved over 8-15 and the plain 16-23 put back. Because 8-15 are overwritten, the first
    // block can no longer be decrypted, and pageCodecDecrypt rebuilds it instead.
    uint8_t plainHeader[8];
    memcpy(plainHeader, data + 16, 8);
    pageCodecCipher(codec, pageNo, true, key, data, 16);
    pageCodecCipher(codec, pageNo, true, key, data + 16, length - 16);
    memcpy(data + 8, data + 16, 8);
    memcpy(data + 16, plainHeader, 8);
}

void pageCodecDecrypt(PageCodec *codec, uint32_t pageNo, uint8_t *data, int length)
{
    if (pageNo != 1 || length < 32 || !validPage1Header(data)) {
        pageCodecCipher(codec, pageNo, false, codec->readKey, data, length);
        return;
    }
    // Reverses that layout: the encrypted 16-23 come back from 8-15 and bytes 16 onward are
    // decrypted. A result equal to the plain copy shows the key was right, and only then is the
    // known header written over bytes 0-15.
    uint8_t plainHeader[8];
    memcpy(plainHeader, data + 16, 8);
    memcpy(data + 16, data + 8, 8);
    pageCodecCipher(codec, pageNo, false, codec->readKey, data + 16, length - 16);
    if (memcmp(data + 16, plainHeader, 8) == 0)
        memcpy(data, kSqliteHeader, 16);
}

void *pageCodecCallback(PageCodec *codec, void *data, uint32_t pageNo, int op)
{
    // Leaves data untouched without a codec, with encryption off, or with a page size outside
    // 1..65536, the range pageBuffer was sized for.
    if (!codec || !codec->encrypted || codec->pageSize <= 0
        || codec->pageSize > kPageCodecMaxPageBytes)
        return data;
    auto *page = static_cast<uint8_t *>(data);
    switch (op) {
    // Reads decrypt in place with the read key. Without a read key the page passes as read, which
    // is how a plain file being encrypted by sqlite3_rekey_v2 is read.
    case PageCodecOpReload:
    case PageCodecOpReadJournal:
    case PageCodecOpReadDb:
        if (codec->hasReadKey)
            pageCodecDecrypt(codec, pageNo, page, codec->pageSize);
        return data;
    // Database writes encrypt a copy with the write key. Without a write key the page is written
    // plain, which is how sqlite3_rekey_v2 decrypts a file.
    case PageCodecOpWriteDb:
        if (!codec->hasWriteKey)
            return data;
        memcpy(codec->pageBuffer, page, size_t(codec->pageSize));
        pageCodecEncrypt(codec, pageNo, codec->pageBuffer, codec->pageSize, PageCodecKey::Write);
        return codec->pageBuffer;
    // Journal pages take the read key because op 2 decrypts them with it; during a rekey that is
    // the key the file still holds until the commit.
    case PageCodecOpWriteJournal:
        if (!codec->hasReadKey)
            return data;
        memcpy(codec->pageBuffer, page, size_t(codec->pageSize));
        pageCodecEncrypt(codec, pageNo, codec->pageBuffer, codec->pageSize, PageCodecKey::Read);
        return codec->pageBuffer;
    default:
        return data;
    }
}
