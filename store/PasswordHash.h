// Salted hashes of local log-in passwords, as stored in tb_user.pwd.
// Text form (29 characters, fits the 32-byte pwd field):
//   "$k1$" + base64(6-byte salt) + "$" + base64(first 12 bytes of
//   PBKDF2-HMAC-SHA256(password, salt, 20000 iterations))
#pragma once

#include <string>

class PasswordHash
{
public:
    static constexpr int kIterations = 20000;

    static std::string make(const char *password);
    // True when stored is a hash of password, or (rows written before passwords
    // were hashed) stored is the password itself. An empty stored text matches nothing.
    static bool verify(const char *password, const char *stored);
    static bool isHash(const char *text);
};
