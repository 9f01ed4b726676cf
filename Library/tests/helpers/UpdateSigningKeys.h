#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>

// Key pairs made for the tests only, and signatures made with them as the
// build machine signs update packages.
namespace UpdateSigningKeys {

inline const QByteArray ed25519Private = "-----BEGIN PRIVATE KEY-----\n"
                                         "MC4CAQAwBQYDK2VwBCIEIHp8hvEJi9UQFDrqfLBzaakN8WnvSfuhm2/GS99AAfed\n"
                                         "-----END PRIVATE KEY-----\n";
inline const QByteArray ed25519Public = "-----BEGIN PUBLIC KEY-----\n"
                                        "MCowBQYDK2VwAyEAwnh2Lo/VVhewyAiq1N9ZPkMZmwOM5JP3X3JiqxQ5Nh0=\n"
                                        "-----END PUBLIC KEY-----\n";
// Another pair: what it signs, the first public key must refuse.
inline const QByteArray otherPrivate = "-----BEGIN PRIVATE KEY-----\n"
                                       "MC4CAQAwBQYDK2VwBCIEIInWYTJbm4vAuhFgm5MUll9JcYAUYb/3KljGwUlj/wCH\n"
                                       "-----END PRIVATE KEY-----\n";
inline const QByteArray ecPublic = "-----BEGIN PUBLIC KEY-----\n"
                                   "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEEN0JwIupYqeu7L/+ZoaW/L87tnrR\n"
                                   "m2BNa/53juh+D14k8fZoMUnWLn5/GQcctGAzmy7OfjCbyPmEeSdMfiAFwg==\n"
                                   "-----END PUBLIC KEY-----\n";

// "package bytes\n" signed by the command-line tool, with the EC key
// ("openssl dgst -sha256 -sign") and with the Ed25519 key ("openssl pkeyutl
// -sign -rawin").
inline const QByteArray toolMessage = "package bytes\n";
inline QByteArray toolEcSignature()
{
    return QByteArray::fromBase64("MEUCIAwvcxhbJ/rlyte5IlWPeqFY+v7I+UfuTM0aK3YPuK9aAiEAvAoVFGi4sPcGdb7Xx8E5dVI1O0ZXj2mr"
                                  "XNEkr3o0LnE=");
}
inline QByteArray toolEd25519Signature()
{
    return QByteArray::fromBase64("qjidKcCKZNie9TWCg47/3gXnnVGivupqEaieghO3Bc3aUQiMLJONTnnyK4hGpstVH6wKG1+BDsh+fbzU9JqD"
                                  "Bw==");
}

// An Ed25519 signature of data with a private key above.
inline QByteArray sign(const QByteArray& data, const QByteArray& privatePem = ed25519Private)
{
    BIO* bio = BIO_new_mem_buf(privatePem.constData(), privatePem.size());
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    QByteArray signature(64, '\0');
    size_t length = static_cast<size_t>(signature.size());
    const bool signedOk =
        key && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key) == 1
        && EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                          reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()))
               == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return signedOk ? signature.left(static_cast<int>(length)) : QByteArray();
}

inline bool writeKey(const QString& path, const QByteArray& pem = ed25519Public)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pem) == pem.size();
}

}
