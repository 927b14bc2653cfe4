// Both stored forms of a password hash keep verifying: hashes written by earlier
// versions (computed here independently of the client) and hashes made now.
#include "common/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

// store chooses the checker: true goes to PasswordHash::verify on C strings, false goes to
// PasswordHash::verifySetting on QStrings decoded from UTF-8.
struct StoredCase
{
    const char *name;
    const char *password;
    const char *stored;
    bool store; // the store's form (or plain row) rather than the settings' form
    bool accepted;
};

// Settings-form hashes read as scheme$iterations$salt-hex$key-hex; the rows vary one part at a
// time against a known-good value, covering the iteration count, the scheme name, an empty key and
// key length. An empty stored value matches nothing, not even an empty password.
const StoredCase kStored[] = {
        {"store_hash", "Adm1n-pass", "$k1$AQIDBAUG$r66StC9ryunHlSyV", true, true},
        {"store_hash_wrong_password", "adm1n-pass", "$k1$AQIDBAUG$r66StC9ryunHlSyV", true, false},
        {"store_plain_row", "old-plain", "old-plain", true, true},
        {"store_plain_row_wrong", "old-plain", "old-plaiN", true, false},
        {"store_empty_matches_nothing", "", "", true, false},
        {"store_damaged_salt", "Adm1n-pass", "$k1$AQID!!!!$r66StC9ryunHlSyV", true, false},
        {"setting_hash",
         "\xc5\x9e"
         "ifre-\xe5\xaf\x86\xe7\xa0\x81",
         "pbkdf2-sha256$20000$000102030405060708090a0b0c0d0e0f$"
         "543ed35c80edb06b774d0774bf6b8d05c55cf58dcf613348942479d297b8f96e",
         false,
         true},
        {"setting_other_iterations",
         "x",
         "pbkdf2-sha256$1000$73616c7479$78a7e0fcc20f6e226f4a6eb34223014f5490271be52e32a173be8c4f6077fd5d",
         false,
         true},
        {"setting_wrong_password",
         "y",
         "pbkdf2-sha256$1000$73616c7479$78a7e0fcc20f6e226f4a6eb34223014f5490271be52e32a173be8c4f6077fd5d",
         false,
         false},
        {"setting_garbage", "garbage", "garbage", false, false},
        {"setting_other_scheme",
         "x",
         "pbkdf2-sha1$1000$73616c7479$78a7e0fcc20f6e226f4a6eb34223014f5490271be52e32a173be8c4f6077fd5d",
         false,
         false},
        {"setting_zero_iterations", "x", "pbkdf2-sha256$0$73616c7479$78a7", false, false},
        {"setting_absurd_iterations",
         "x",
         "pbkdf2-sha256$2000000000$73616c7479$78a7",
         false,
         false},
        {"setting_no_key", "x", "pbkdf2-sha256$1000$73616c7479$", false, false},
        // A key cut to its first byte or grown by one: neither the right password nor one that
        // derives the same first byte ("wrong89") gets in.
        {"setting_key_cut_to_one_byte", "x", "pbkdf2-sha256$1000$73616c7479$78", false, false},
        {"setting_key_cut_wrong_password",
         "wrong89",
         "pbkdf2-sha256$1000$73616c7479$78",
         false,
         false},
        {"setting_key_cut_by_one_byte",
         "x",
         "pbkdf2-sha256$1000$73616c7479$78a7e0fcc20f6e226f4a6eb34223014f5490271be52e32a173be8c4f6077fd",
         false,
         false},
        {"setting_key_grown_by_one_byte",
         "x",
         "pbkdf2-sha256$1000$73616c7479$78a7e0fcc20f6e226f4a6eb34223014f5490271be52e32a173be8c4f6077fd5d00",
         false,
         false},
        {"setting_key_stray_character",
         "x",
         "pbkdf2-sha256$1000$73616c7479$78a7e0fcc20f6e226f4a6eb34223014f5490271be52e32a173be8c4f6077fd5dzz",
         false,
         false},
};

class StoredHashes : public testing::TestWithParam<StoredCase>
{
};

TEST_P(StoredHashes, VerifyAsBefore)
{
    const StoredCase &c = GetParam();
    // The password and stored text are the same bytes in both branches; only the type passed
    // differs.
    const bool accepted = c.store ? PasswordHash::verify(c.password, c.stored)
                                  : PasswordHash::verifySetting(QString::fromUtf8(c.password),
                                                                QString::fromUtf8(c.stored));
    EXPECT_EQ(accepted, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Both,
                         StoredHashes,
                         testing::ValuesIn(kStored),
                         [](const testing::TestParamInfo<StoredCase> &info) {
                             // The row's name becomes the test's suffix, for example
                             // Both/StoredHashes.VerifyAsBefore/store_plain_row.
                             return std::string(info.param.name);
                         });

TEST(PasswordHash, NewHashesVerifyAndDiffer)
{
    const std::string a = PasswordHash::make("Secret1");
    const std::string b = PasswordHash::make("Secret1");
    EXPECT_TRUE(PasswordHash::isHash(a.c_str()));
    // At most 31 characters plus the terminating NUL fill the 32-byte field.
    EXPECT_LE(a.size(), 31u) << "fits the store's 32-byte field with its end";
    // Two hashes of the same password differ, and each still verifies that password.
    EXPECT_NE(a, b) << "each hash has its own salt";
    EXPECT_TRUE(PasswordHash::verify("Secret1", a.c_str()));
    EXPECT_FALSE(PasswordHash::verify("secret1", a.c_str()));

    const QString s = PasswordHash::makeSetting(QStringLiteral("N3w-Pass"));
    // New settings hashes use 20000 iterations, while stored hashes with 1000 iterations still
    // verify.
    EXPECT_TRUE(s.startsWith(QLatin1String("pbkdf2-sha256$20000$")));
    EXPECT_TRUE(PasswordHash::verifySetting(QStringLiteral("N3w-Pass"), s));
    EXPECT_FALSE(PasswordHash::verifySetting(QStringLiteral("n3w-pass"), s));
    EXPECT_NE(s, PasswordHash::makeSetting(QStringLiteral("N3w-Pass")));
}

TEST(PasswordHash, SameSecret)
{
    EXPECT_TRUE(PasswordHash::sameSecret("abc", "abc"));
    EXPECT_FALSE(PasswordHash::sameSecret("abc", "abd"));
    // A length difference alone is enough for a mismatch, even when one secret is a prefix of the
    // other.
    EXPECT_FALSE(PasswordHash::sameSecret("abc", "abcd"));
    // Two empty arrays count as the same secret.
    EXPECT_TRUE(PasswordHash::sameSecret(QByteArray(), QByteArray()));
}

} // namespace
