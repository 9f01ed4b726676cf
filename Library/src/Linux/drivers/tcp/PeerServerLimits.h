#pragma once

#include <QtGlobal>

// What the peers of one TCP server may make it hold, and how it accepts them.
// The defaults suit the JSON command server: a database upload (256 MiB) and
// a few frames of the longest kind (16 MiB) at once.
struct PeerServerLimits
{
    // Peers connected at once; one more is told the server is busy and closed.
    int maxConnections = 32;
    // Bytes that all connections may hold together.
    qint64 maxBufferedBytes = qint64(320) * 1024 * 1024;
    // When accepting fails (no descriptor left), accepting rests this long,
    // twice as long after each further failure, at most 16 times as long.
    int acceptRetryMs = 100;
};
