#pragma once

#include <QString>
#include <QtGlobal>

// What one JSON connection may be made to hold, its timings and the key that
// software updates must be signed with. Programs use the defaults; tests
// shorten the timings, shrink the bounds and bring their own key.
struct JsonClientSettings
{
    // Longest frame, zero byte excluded. A peer that goes past it gets an
    // error and is disconnected.
    qint32 maxFrameSize = 16 * 1024 * 1024;
    // Largest file a peer may send in chunks (a database, an update package);
    // past it, the same.
    qint64 maxUploadSize = 256 * 1024 * 1024;
    // Bytes taken from the socket at a time, so that a frame is found too
    // large before much more than the bound has been held. Also each
    // connection's share per turn of the thread the connections share: a
    // frame of n such shares waits n turns, in which the others are served.
    qint32 readChunkSize = 64 * 1024;
    // Most keys or records one database request may carry: each is read or
    // converted and held until the reply, and a key may be given again and
    // again. Past it the request is refused.
    qint32 maxDbRecords = 1000;
    // What one request may make the unit hold: its parsed form, and apart
    // from that the records read from it. A few bytes of JSON may stand for
    // kilobytes of record; past it the request is refused.
    qint64 maxRequestBytes = 64 * 1024 * 1024;
    // Replies a peer has not read yet: past this, nothing more is read from
    // it until it catches up.
    qint64 maxUnreadReplyBytes = 1024 * 1024;

    // An incomplete frame is dropped this long after its last bytes.
    qint32 partialFrameTimeoutMs = 100;
    // A connection that brings no complete request for this long is closed;
    // bytes that end no frame do not count.
    qint32 idleTimeoutMs = 10 * 60 * 1000;
    // A chunked transfer is forgotten this long after its last chunk request.
    qint32 fileCacheTimeoutMs = 5000;
    // A connection object outlives its peer's disconnection by this long.
    qint32 disconnectDelayMs = 5000;
    // A wrong handshake or elevated-access digest is answered this late, and
    // the connection reads nothing meanwhile.
    qint32 failedResponseDelayMs = 1000;

    // The update-signing public key (PEM), a system path (under the root).
    // A package whose detached signature this key does not verify is refused.
    QString updateSigningKeyPath = QStringLiteral("/home/root/update-signing.pem");
    // Most bytes a software update package may unpack to (its tar stream,
    // headers and the copies of hard links included); a larger one is
    // refused before anything is written.
    qint64 maxUnpackedUpdateSize = qint64(1) << 30;
};
