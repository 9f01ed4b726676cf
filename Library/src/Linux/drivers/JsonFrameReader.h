#pragma once

#include <QByteArray>
#include <QtGlobal>

// Cuts the frames of the JSON command protocol (the bytes before each zero
// byte) out of a byte stream. It holds at most one frame of the bound plus
// what the last append brought; a longer frame, ended or not, is reported
// as soon as it is known to be too long.
class JsonFrameReader
{
public:
    enum Outcome {
        Frame,      // *frame holds the next frame, zero byte excluded
        Incomplete, // no zero byte yet; the rest waits for more bytes
        TooLong,    // the next frame is longer than the bound
    };

    explicit JsonFrameReader(qint32 maxFrameSize) : maxFrameSize(maxFrameSize) {}

    void append(const QByteArray& bytes) { buffer.append(bytes); }
    Outcome next(QByteArray* frame);

    // Bytes held: the frames not taken yet and the unfinished rest.
    qint64 held() const { return buffer.size() - start; }
    void clear();

private:
    QByteArray buffer;
    int start = 0;   // first byte not yet taken
    int scanned = 0; // bytes from start known to hold no zero byte
    const qint32 maxFrameSize;
};
