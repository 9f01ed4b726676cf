/*
 * Loads the public key from its PEM file on each call, picks the digest that suits the key's type
 * and has OpenSSL check the signature over the whole data at once. The OpenSSL objects sit in
 * unique_ptrs with their own deleters, so every early return frees them.
 */
#include "UpdateSignature.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {
struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

ErrorCodeString refused(const QString& why)
{
    // The library's reasons stay queued per thread otherwise.
    ERR_clear_error();
    return ErrorCodeString(ERR_BAD_DATA, why);
}

std::unique_ptr<EVP_PKEY, KeyFree> readPublicKey(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray pem = file.readAll();
    // The BIO reads straight from pem without copying it, so pem must outlive it; being declared
    // first, it is destroyed last.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    if (!bio)
        return nullptr;
    // Null when the text holds no readable public key, which verify reports just like a file that
    // cannot be opened.
    return std::unique_ptr<EVP_PKEY, KeyFree>(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
}

// The Edwards curves sign the message itself; every other kind signs its
// SHA-256 digest.
const EVP_MD* digestFor(const EVP_PKEY* key)
{
    const int type = EVP_PKEY_get_base_id(key);
    return type == EVP_PKEY_ED25519 || type == EVP_PKEY_ED448 ? nullptr : EVP_sha256();
}
}

ErrorCodeString UpdateSignature::verify(const QByteArray& data, const QByteArray& signature,
                                        const QString& publicKeyPath)
{
    const auto key = readPublicKey(publicKeyPath);
    if (!key)
        return refused(QStringLiteral("No update-signing public key in ") + publicKeyPath);
    if (signature.isEmpty())
        return refused(QStringLiteral("Empty signature"));
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, digestFor(key.get()), nullptr, key.get()) != 1)
        return refused(QStringLiteral("Unusable update-signing public key in ") + publicKeyPath);
    // The one-shot call is needed for the Edwards curves, which OpenSSL does not verify piece by
    // piece.
    const int verified = EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                          static_cast<size_t>(signature.size()),
                                          reinterpret_cast<const unsigned char*>(data.constData()),
                                          static_cast<size_t>(data.size()));
    // A mismatch gives 0 and other errors can give a negative value, so only 1 counts as success.
    if (verified != 1)
        return refused(QStringLiteral("Signature does not match the package"));
    return ErrorCodeString();
}
