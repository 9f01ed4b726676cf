#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

// Checks the detached signature of a software update package with the unit's
// update-signing public key (a PEM file). The signature is the one that
// "openssl dgst -sha256 -sign" makes with an RSA or EC key, or a plain
// Ed25519/Ed448 signature of the whole package ("openssl pkeyutl -sign
// -rawin"). Pure computation: the same on the instrument and in simulation.
class UpdateSignature
{
public:
    UpdateSignature() = delete;

    // Success only when signature was made over exactly these bytes with the
    // private half of the key in publicKeyPath; the message says why not.
    static ErrorCodeString verify(const QByteArray& data, const QByteArray& signature,
                                  const QString& publicKeyPath);
};
