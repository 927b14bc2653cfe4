// Known answers of the page codec's key derivation, page key, page IV and page
// layout. The expected bytes come from codec_kat.py beside this file, an
// independent rendering of the published scheme (hashlib MD5, RC4 in Python,
// AES-128-CBC from `openssl enc -aes-128-cbc -nopad`), run once.
#include "store/PageCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Lower-case hex, two digits per byte with the high nibble first, in the same form as the
// reference strings; byte 0xab gives "ab".
std::string toHex(const uint8_t *data, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}

// The same ten bytes as the file-format test's key; the explicit length keeps the NUL bytes inside
// the string.
const std::string kDefaultKey("Rk7wTq2H\0\0", 10);

// One known answer: name becomes the test's suffix, password may hold any bytes including NULs,
// and keyHex is the expected 16-byte derived key.
struct PasswordCase
{
    const char *name;
    std::string password;
    const char *keyHex;
};

class PasswordKey : public testing::TestWithParam<PasswordCase>
{
};

TEST_P(PasswordKey, MatchesReference)
{
    const PasswordCase &c = GetParam();
    uint8_t key[16];
    // The length is passed explicitly, so embedded NULs and the empty password are hashed as
    // given.
    pageCodecPasswordKey(c.password.data(), int(c.password.size()), key);
    EXPECT_EQ(toHex(key, 16), c.keyHex);
}

// Forty bytes 0..39, eight past the 32-byte pad, so the "long40" case shows that the extra bytes
// change nothing.
std::string bytes0to39()
{
    std::string s;
    for (int i = 0; i < 40; ++i)
        s += char(i);
    return s;
}

// The name generator makes each instance's name from PasswordCase::name, for example
// Codec/PasswordKey.MatchesReference/abc.
INSTANTIATE_TEST_SUITE_P(
        Codec,
        PasswordKey,
        testing::Values(PasswordCase{"shippedKey", kDefaultKey, "73dd4be4f1513dbd9d4a1b65c0d432b2"},
                        PasswordCase{"abc", "abc", "baf67e44e8ef65bca9cb404e7e3d1693"},
                        PasswordCase{"empty", "", "1eead1ced5f5e5bed9b0d26e2a6c32d9"},
                        // longer than the 32-byte pad: only the first 32 bytes count
                        PasswordCase{"long40", bytes0to39(), "5e17cca6ef61c0cf3135e872bde01fa8"}),
        [](const testing::TestParamInfo<PasswordCase> &info) { return info.param.name; });

// pageNo feeds both derivations: the page key mixes it with the master key, while the IV takes the
// page number alone.
struct PageCase
{
    uint32_t pageNo;
    const char *keyHex;
    const char *ivHex;
};

class PageKeyIv : public testing::TestWithParam<PageCase>
{
};

TEST_P(PageKeyIv, MatchesReference)
{
    const PageCase &c = GetParam();
    uint8_t key[16];
    // Every page case derives from the master key of kDefaultKey, so only the page number varies
    // between rows.
    pageCodecPasswordKey(kDefaultKey.data(), int(kDefaultKey.size()), key);
    uint8_t pageKey[16];
    uint8_t iv[16];
    pageCodecPageKey(key, c.pageNo, pageKey);
    pageCodecPageIv(c.pageNo, iv);
    EXPECT_EQ(toHex(pageKey, 16), c.keyHex);
    EXPECT_EQ(toHex(iv, 16), c.ivHex);
}

// The cases run from page 1 up to 1073741823, which is 0x3FFFFFFF, a page number with its low 30
// bits all set.
INSTANTIATE_TEST_SUITE_P(
        Codec,
        PageKeyIv,
        testing::Values(
                PageCase{1, "f5b64f9aa0c48f29baf927d4e81ae9d5", "20d7420f9c37a35dca6fe92a1c6999a9"},
                PageCase{2, "fa3d9406f87173346d2165c5104fd9d9", "b2547aac5270eef583e1d267a725d988"},
                PageCase{1000,
                         "6b688658b5ae075a2ee487577f9da622",
                         "fca0bda904208d25dabb12dc671b89ab"},
                PageCase{1073741823,
                         "9e3c81eba4f05418d1548a082848b1e7",
                         "0c8640ff5368186fbcd0e4fc7b5bc062"}));

// Each test gets a fresh codec that is marked encrypted and has read and write keys both derived
// from kDefaultKey; the destructor releases it through pageCodecFree.
struct CodecFixture : testing::Test
{
    CodecFixture()
    {
        codec = new PageCodec;
        pageCodecInit(codec);
        codec->encrypted = codec->hasReadKey = codec->hasWriteKey = true;
        pageCodecPasswordKey(kDefaultKey.data(), int(kDefaultKey.size()), codec->readKey);
        // The write key becomes a copy of the read key, so writes and reads agree until a test
        // changes one of them.
        pageCodecCopyKey(codec, PageCodecKeyCopy::ReadToWrite);
    }
    ~CodecFixture() override { pageCodecFree(codec); }

    // Builds a page 1: byte i holds i mod 256, then "SQLite format 3" overwrites bytes 0-15, and
    // bytes 16-23 get the SQLite header fields starting with the big-endian page size. 65536 does
    // not fit in 16 bits and is stored as 1 (bytes 0x00, 0x01); 512 gives 0x02, 0x00.
    static std::vector<uint8_t> page1(int size)
    {
        std::vector<uint8_t> p(static_cast<size_t>(size), 0);
        for (int i = 0; i < size; ++i)
            p[size_t(i)] = uint8_t(i);
        // Sixteen bytes are copied: the fifteen characters and their terminating NUL, matching the
        // 16-byte magic of the SQLite header.
        memcpy(p.data(), "SQLite format 3", 16);
        const uint8_t header[8] = {uint8_t(size == 65536 ? 0 : size >> 8),
                                   uint8_t(size == 65536 ? 1 : size),
                                   1,
                                   1,
                                   0,
                                   64,
                                   32,
                                   32};
        memcpy(p.data() + 16, header, 8);
        return p;
    }

    PageCodec *codec = nullptr;
};

TEST_F(CodecFixture, OtherPagesAreOneCbcRun)
{
    std::vector<uint8_t> page(512);
    for (int i = 0; i < 512; ++i)
        page[size_t(i)] = uint8_t(i);
    codec->pageSize = 512;
    // The callback returns a separate encrypted buffer; the input must stay plain, which page[5]
    // == 5 confirms.
    auto *out
            = static_cast<uint8_t *>(pageCodecCallback(codec, page.data(), 2, PageCodecOpWriteDb));
    ASSERT_NE(out, page.data()) << "the pager's page must stay plain";
    EXPECT_EQ(page[5], 5);
    // Only the first and last 16-byte blocks are compared, at offsets 0 and 496 (512 - 16).
    EXPECT_EQ(toHex(out, 16), "962d811df1fadad3e6e317bfc535a15f");
    EXPECT_EQ(toHex(out + 496, 16), "3c3080b771a4dc326763ed4fb048896c");
    // The same page number and key give the same cipher text.
    std::vector<uint8_t> again(out, out + 512);
    // Encryption is deterministic for a fixed page number and key, so a second write gives the
    // same bytes as the saved copy.
    EXPECT_EQ(
            memcmp(pageCodecCallback(codec, page.data(), 2, PageCodecOpWriteDb), again.data(), 512),
            0);
    // ReadDb decrypts the given buffer in place, so again must equal the original page afterwards.
    pageCodecCallback(codec, again.data(), 2, PageCodecOpReadDb);
    EXPECT_EQ(again, page);
}

TEST_F(CodecFixture, PageOneLayout)
{
    std::vector<uint8_t> plain = page1(512);
    codec->pageSize = 512;
    auto *out
            = static_cast<uint8_t *>(pageCodecCallback(codec, plain.data(), 1, PageCodecOpWriteDb));
    // Bytes 16-23 of the output, "0200010100402020", are exactly the plain header fields from
    // page1(512); the bytes around them are cipher text.
    EXPECT_EQ(toHex(out, 32), "80bd72f64a9c0cc0355775180850f5c10200010100402020e6ac2bfa56e805cb");
    EXPECT_EQ(toHex(out + 496, 16), "8272b8c47eb86e6bb37df882f01a45b1");
    std::vector<uint8_t> stored(out, out + 512);
    pageCodecCallback(codec, stored.data(), 1, PageCodecOpReadDb);
    EXPECT_EQ(stored, plain);
}

TEST_F(CodecFixture, PageSizesRoundTripIncludingHeaderTest)
{
    // 65536 covers the page size that the header stores as 1.
    for (int size : {512, 1024, 4096, 65536}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> plain = page1(size);
        codec->pageSize = size;
        auto *out = static_cast<uint8_t *>(
                pageCodecCallback(codec, plain.data(), 1, PageCodecOpWriteDb));
        std::vector<uint8_t> stored(out, out + size);
        // At every size, header bytes 16-23 pass through unchanged, while the 16 bytes of magic
        // text do not.
        EXPECT_EQ(memcmp(stored.data() + 16, plain.data() + 16, 8), 0);
        EXPECT_NE(memcmp(stored.data(), "SQLite format 3", 16), 0);
        pageCodecCallback(codec, stored.data(), 1, PageCodecOpReadDb);
        EXPECT_EQ(stored, plain);
    }
}

TEST_F(CodecFixture, WrongKeyLeavesHeaderTextUnrestored)
{
    std::vector<uint8_t> plain = page1(4096);
    codec->pageSize = 4096;
    auto *out
            = static_cast<uint8_t *>(pageCodecCallback(codec, plain.data(), 1, PageCodecOpWriteDb));
    std::vector<uint8_t> stored(out, out + 4096);
    // Only the read key changes; the page was written under the default key, so decryption does
    // not bring back the magic text.
    pageCodecPasswordKey("other", 5, codec->readKey);
    pageCodecCallback(codec, stored.data(), 1, PageCodecOpReadDb);
    EXPECT_NE(memcmp(stored.data(), "SQLite format 3", 16), 0);
}

TEST_F(CodecFixture, JournalWritesUseReadKeyAndNoKeyPassesThrough)
{
    std::vector<uint8_t> page(1024, 0xab);
    codec->pageSize = 1024;
    // The write key now differs from the read key.
    pageCodecSetWriteKey(codec, "new", 3); // a re-key in progress
    auto *encrypted = static_cast<uint8_t *>(
            pageCodecCallback(codec, page.data(), 7, PageCodecOpWriteJournal));
    // Writing and then reading the journal returns the original page, so both journal directions
    // use the same key even though the write key has changed.
    std::vector<uint8_t> journal(encrypted, encrypted + 1024);
    pageCodecCallback(codec, journal.data(), 7, PageCodecOpReadJournal);
    EXPECT_EQ(journal, page);

    // Without a write key, WriteDb returns the input pointer unchanged; once encrypted is false,
    // ReadDb does the same, and the page bytes stay 0xab throughout.
    codec->hasWriteKey = false;
    EXPECT_EQ(pageCodecCallback(codec, page.data(), 7, PageCodecOpWriteDb), page.data());
    codec->encrypted = false;
    EXPECT_EQ(pageCodecCallback(codec, page.data(), 7, PageCodecOpReadDb), page.data());
    EXPECT_EQ(page, std::vector<uint8_t>(1024, 0xab));
}

} // namespace
