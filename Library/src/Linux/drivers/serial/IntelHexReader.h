#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

// Turns an Intel HEX firmware file into the flat image a board is flashed
// with. Data records land at their address (with extended segment and linear
// address records applied; under a segment address a record wraps inside its
// 64 KiB segment) counted from the lowest address in the file; bytes
// between records are zero, as in the page padding the boards expect. Where
// records overlap, the later one wins.
class IntelHexReader
{
public:
    // Bounds what a file can make the reader hold: more than any board's flash.
    static constexpr qint64 maxImageSize = 1 << 20;

    // The image of a file named "*.hex" (a resource or a system path, which is
    // resolved under the path root).
    static ErrorCodeString readFile(const QString& path, QByteArray& image);
    // The image of the text of a HEX file; lines are counted from 1, empty
    // lines not counted. image is left untouched on failure.
    static ErrorCodeString parse(const QByteArray& text, QByteArray& image);
};
