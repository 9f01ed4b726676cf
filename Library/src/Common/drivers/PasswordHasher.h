#pragma once

#include <QString>

// Salted password hashes: PBKDF2-HMAC-SHA256 over the UTF-8 password with a
// 16-byte salt from the system's cryptographic random source. Salt and hash
// are kept as lower-case hexadecimal text (32 and 64 characters).
class PasswordHasher
{
public:
    static constexpr int saltBytes = 16;
    static constexpr int keyBytes = 32;
    // Chosen so that one check stays well under a second on the instruments' processor.
    static constexpr int iterations = 10000;

    static QString newSalt();
    static QString hash(const QString& password, const QString& salt);
    // Compares in time independent of where the hashes differ; false for an
    // empty salt or hash.
    static bool matches(const QString& password, const QString& salt, const QString& hashedPassword);
};
