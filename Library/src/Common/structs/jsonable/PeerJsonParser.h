#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Turns one JSON text that a peer sent into an object, without letting the
// peer grow the process. The text is first checked in one pass of its own:
//  - JSON as Qt's parser reads it (RFC 8259 with its few liberties: control
//    characters in strings, any escaped ASCII character, "1." and ".5"),
//    valid UTF-8, an object at the top;
//  - no object repeats a key: Qt 5.15's parser leaks the earlier value of a
//    repeated key when it is an object or an array, on every such frame;
//  - what Qt's parser would build stays within the byte budget, and the
//    nesting within maxDepth.
// Only then does Qt's parser see it.
class PeerJsonParser
{
public:
    enum Verdict {
        Parsed,  // object holds the request
        Invalid, // not JSON, or not an object: nothing to answer
        Refused, // error says why; uuid holds the top-level "uuid" text when there was a plain one
    };

    struct Result
    {
        Verdict verdict = Invalid;
        QJsonObject object;
        ErrorCodeString error;
        QString uuid;
        // Values (of any kind, the top-level object included) and object
        // members counted on the way.
        qint64 values = 0;
        qint64 members = 0;
    };

    // Rough cost of Qt's document per value and per container that holds
    // anything, measured on Qt 5.15.
    static constexpr qint64 bytesPerValue = 16;
    static constexpr qint64 bytesPerContainer = 128;

    explicit PeerJsonParser(qint64 maxBytes, int maxDepth = 64);

    Result parse(const QByteArray& text) const;

private:
    qint64 maxBytes;
    int maxDepth;
};
