#pragma once

#include "Linux/drivers/serial/BppFrame.h"

#include <QByteArray>

// Assembles one frame from a byte stream. It never takes a byte past the end
// of its frame, so a frame that follows in the same burst stays with the
// caller (missing() tells a port reader how many bytes to ask for). It only
// frames; the checks of address, commands, CRC and ETX belong to the
// receiver, which reports them in its own way.
class BppFrameReader
{
public:
    enum Stage {
        HuntStx,  // dropping bytes up to the next STX
        Header,   // until the shortest frame (9 bytes) is held
        Body,     // until the announced body, CRC and ETX are held
        Complete, // frame() is ready
        TooLarge, // the header announced more than the reader's body limit
    };

    // A reply the receiver has room for may be longer than the protocol's
    // usual bound; the limit is the receiver's buffer.
    explicit BppFrameReader(int bodyLimit = BppFrame::maxBodyLength) : limit(bodyLimit) {}

    Stage stage() const { return currentStage; }
    // Bytes still needed by the current stage; 0 once complete or too large.
    int missing() const;
    // Takes bytes up to the end of the current frame and returns how many it
    // took; takes nothing once complete or too large.
    int push(const char* data, int length);
    int push(const QByteArray& data) { return push(data.constData(), data.size()); }
    void reset();

    // The announced body length, once the header is held (else -1).
    int bodyLength() const;
    // The bytes held from the STX on.
    const QByteArray& held() const { return buffer; }
    // The frame; meaningful when complete.
    BppFrame frame() const;

private:
    void advance();

    QByteArray buffer;
    Stage currentStage = HuntStx;
    int limit;
};
