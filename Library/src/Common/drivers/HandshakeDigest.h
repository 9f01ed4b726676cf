#pragma once

#include <QString>

// The digests that prove a peer of the JSON command protocol holds the
// handshake marker: Keccak-256 (the original Keccak padding, not SHA3-256) over
// the UTF-8 bytes of a text, as 64 lower-case hexadecimal digits. Both ends of
// a connection build them here from the same marker.
//
// The marker is a setting: it starts as the built-in value and a program may
// replace it from its configuration before it serves or opens connections. It
// only ever enters digests; nothing logs it or sends it.
class HandshakeDigest
{
public:
    HandshakeDigest() = delete;

    static QString marker();
    // An empty text puts the built-in value back.
    static void setMarker(const QString& marker);

    static QString digest(const QString& text);

    // Address followed by the marker.
    static QString handshake(const QString& unitAddress);

    // The response to an elevated-access challenge: the start request's uuid,
    // the client's address, the challenge twice and the unit's address, each
    // followed by the marker.
    static QString elevatedAccess(const QString& uuid, const QString& clientAddress, const QString& challenge,
                                  const QString& unitAddress);

    // Compares two digests in a time that does not depend on where they first
    // differ, so that a peer cannot find the expected digest byte by byte.
    static bool equals(const QString& received, const QString& expected);
};
